// The right-button gate: with "Hold back the right button while a gesture may be drawn" on, the
// right button's press is kept from every program until it is clear what it is. A press that
// becomes a gesture (the cursor leaves the analysis's start box, or the monitor claims it)
// is never delivered, nor its release; a press released without a gesture is handed on at once as
// a press and a release where it happened, so the program under the cursor sees an ordinary right
// click; a press held still for the hold time is handed on as a real press, so right-drag and
// press-and-hold keep working. Presses that must be left alone (the program in front is listed in
// "noright.ini" or has its gestures off, gestures are suspended, the bypass key is held) pass
// untouched, and so does every event a program injects.
//
// The class only records and decides. The native part feeds it the low-level mouse events on a
// thread of its own (Decide, Tick), sends the replays it asks for (TakeReplays), and the monitor's
// polling keeps its view of the program in front current (Poll). Every member takes the gate's
// lock, held only for a few comparisons, so the hook's thread never waits on the main thread's
// work.
#pragma once

#include "platform/IInput.h"
#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace fg {

class IDesktop;

// A mouse event as the low-level hook sees it. RightDown and RightUp are the gesture button's
// (the secondary button unless the settings name another); every other button's are Other.
struct TGateEvent {
    enum Kind : std::uint8_t { RightDown, RightUp, Move, Other, Wheel };
    Kind kind = Other;
    TPoint at;
    bool injected = false; // made by a program (this one's replays among them), not by the hand
    int wheelDelta = 0;    // Wheel: positive away from the user, 120 a notch
};

// An event the gate asks to be sent; the native part marks it so that the hook lets it through.
struct TGateReplay {
    bool down = false;
    TPoint at;
    TGestureButton button = TGestureButton::Right;
    bool operator==(const TGateReplay&) const = default;
};

// The key that, held at the press, leaves that press untouched.
enum class TBypassKey : int { None = 0, Ctrl = 1, Shift = 2, Alt = 3 };

struct TRightButtonGateParts {
    // Main thread: whether the right button of the program that owns this foreground window must
    // be left alone. Asked when the foreground changes and after Invalidate, never by the hook.
    std::function<bool(HWindow foreground)> leaveAlone;
    std::function<HWindow()> foreground;
    // Main thread: the top-level window under a point, which a press there would have activated.
    std::function<HWindow(TPoint at)> topLevelAt;
    // Main thread: the system's own state of the gesture button (a held-back press is not in it).
    std::function<bool(TGestureButton)> systemRightDown;
    // Main thread: the hook, installed (true) or removed (false); installing again replaces it.
    // It is installed while the gate is on or wheel gestures are wanted.
    // Replays still waiting are sent before the hook goes.
    std::function<void(bool install)> hook;
    // Main thread: the main thread handed a press on; the native part sends it now.
    std::function<void()> wake;
    // Hook thread: whether a key is down, and the DPI of the monitor at a point.
    std::function<bool(int vk)> keyDown;
    std::function<int(TPoint at)> dpiAt;
    // Main thread: where the cursor is.
    std::function<TPoint()> cursor;
};

class TRightButtonGate {
  public:
    enum class TState : std::uint8_t {
        Idle,      // the button is up
        Held,      // a press kept back: gesture or click is not decided yet
        Gesture,   // a gesture: neither the press nor the release is delivered
        HandedOn,  // held still past the hold time: the press was delivered, the rest passes
        Untouched, // a press left alone: it and its release pass
    };

    explicit TRightButtonGate(TRightButtonGateParts parts);
    TRightButtonGate(const TRightButtonGate&) = delete;
    TRightButtonGate& operator=(const TRightButtonGate&) = delete;
    // The parts the platform answers (foreground, key states, DPI), with the rule for the programs
    // to leave alone and the native hook's switch.
    static TRightButtonGateParts OnPlatform(IDesktop& desktop, IInput& input,
                                            std::function<bool(HWindow foreground)> leaveAlone,
                                            std::function<void(bool install)> hook,
                                            std::function<void()> wake);
    TRightButtonGateParts& Parts() { return parts; }

    // Raises TUserError naming every part that is missing.
    void CheckParts() const;

    // Settings (main thread). Switching on installs the hook, switching off removes it; a press
    // held back at that moment is handed on. The box only chooses for the right button: another
    // gesture button is always held back, since a program that gets its press and release does
    // what that button does (a browser scrolls by itself, goes Back) and no release of ours can
    // take it back.
    void SetOn(bool on);
    void SetHoldTime(int ms);
    void SetBypassKey(int key); // a TBypassKey; anything else is none
    // The button it holds back: the gesture button. A press held back when it changes is handed
    // on.
    void SetButton(TGestureButton b);
    TGestureButton Button() const;
    // Wheel gestures: some gesture file binds one, so the hook must see the wheel (main thread).
    void SetWheelWanted(bool wanted);
    // Main thread, for the monitor: a gesture is being drawn over a program whose file, or the
    // global one, binds the wheel (true from its first poll with the button held until its end).
    // While it is and the gesture button is down, the wheel's turns are kept from every program
    // and summed, each whole notch queued for TakeWheel; otherwise they pass untouched. Less than
    // a notch is no part of the gesture: it decides nothing about the press.
    void ArmWheel(bool armed);
    // Main thread: the notches turned since the last call, oldest first (+1 up, -1 down).
    std::vector<int> TakeWheel();
    // The analysis's start box at 96 DPI; the gate scales it by the DPI where the press is.
    void SetStartBox(int xPixels, int yPixels);
    // Whether the gate holds the gesture button back: the box is ticked or the button is not the
    // right one.
    bool On() const;

    // Hook thread: decides one event, true keeps it from every program; now in milliseconds.
    bool Decide(const TGateEvent& e, std::uint32_t now);
    // Hook thread: a press held still past the hold time is handed on.
    void Tick(std::uint32_t now);
    // Hook thread: when Tick has work, if a press is held back.
    bool Deadline(std::uint32_t& at) const;
    // Hook thread: the events to send, oldest first; taking them empties the list.
    std::vector<TGateReplay> TakeReplays();
    bool HasReplays() const;
    // Hook thread: a line for the debug log, written by the next Poll.
    void Say(std::wstring text);

    // Main thread, for the monitor: the right button as a gesture must see it. A press held back
    // or gone into a gesture is down; a press handed on after the hold time is up, since the rest
    // of that hold is not a gesture; a press left alone is down until its release.
    bool RightDown() const;
    // Main thread: whether the press of the gesture being drawn, or of the last one once it is
    // released, was kept from every program with its release: then no program saw a right click,
    // and nothing the release would have done there (a context menu) needs to settle.
    bool Withheld() const;
    // Main thread: the monitor claims the press (it reported a stroke, or the press made a
    // chord): neither it nor its release is delivered, whatever the start box says.
    void Claim();
    // Main thread: gestures suspended (Scroll Lock) or the monitor switched off.
    void SetSuspended(bool suspended);
    // Main thread: the lists or the program's disable flag changed; the next Poll asks again.
    void Invalidate();
    // Main thread, from the monitor's polling: brings the window of a press held back to the
    // front, as the press itself would have (the gesture is that program's); refreshes whether
    // the program in front is left alone (handing on a press held back for it); finds a hook the
    // system removed and installs it again, whether the gate or the wheel wanted it; and writes
    // what the hook's thread decided to the debug log. True when the hook went with a press it
    // was holding back: its release was never seen, so what the monitor drew since is no gesture.
    bool Poll();

    TState State() const;

  private:
    // With the lock held: the press held back is a gesture's; a held press goes out now and its
    // release passes; and the hold time's end, true when it handed the press on.
    bool DecideLocked(const TGateEvent& e, std::uint32_t now);
    bool DecideWheelLocked(const TGateEvent& e);
    void BecomeGestureLocked();
    void HandOnLocked();
    // Brings `on` to what the box and the button make it.
    void Apply();
    // Installs or removes the hook; a press already down when it comes is no press it missed.
    void Install(bool install);
    // The foreground's part of Poll, while the gate is on.
    void PollForeground();
    // Whether the hook is still there, from what the system has and the hook heard; true when a
    // press held back went with it.
    bool PollHook();
    bool HoldOver(std::uint32_t now);
    void Note(std::wstring text);
    bool BypassHeld() const;

    TRightButtonGateParts parts;
    mutable std::mutex lock;

    bool on = false;      // the gesture button is held back
    bool setting = false; // the box
    int holdMs = 500;
    TBypassKey bypass = TBypassKey::None;
    TGestureButton button = TGestureButton::Right;
    int xPixels = 30, yPixels = 25;
    bool suspended = false;

    TState state = TState::Idle;
    TPoint pressAt;
    std::uint32_t pressTime = 0;
    TPoint box; // the start box scaled for the press

    bool activate = false;   // a press held back: its window is to come to the front
    bool leaveAlone = false; // the program in front, as the main thread last found it
    HWindow knownForeground = 0;
    bool known = false; // knownForeground's answer is current
    // The last press of the gesture button the hook saw went through to the system, injected or
    // not, and no release since: only then may the system have the button down.
    bool passedDown = false;
    int lostTicks = 0; // polls in a row where the system had the button down unseen
    // While a press is held back: the moves the hook heard of, and the cursor, at the last poll.
    // The hook hears of a move before the cursor takes it; a cursor that moves while the hook
    // hears nothing means the hook is gone (the hand let go unseen and went on).
    std::uint32_t movesSeen = 0, movesAtPoll = 0;
    TPoint cursorAtPoll;
    bool keptAtPoll = false;   // a press was held back at the last poll
    int unheardTicks = 0;      // polls in a row where the cursor moved unheard
    bool lastWithheld = false; // the last press released was a gesture's, kept from every program
    bool wheelWanted = false;
    bool wheelArmed = false;
    bool upSinceArmed = false; // the hook saw the button go up since the monitor armed the wheel
    int wheelDelta = 0;        // turned towards the next notch (high-resolution wheels send less)
    std::vector<int> notches;

    std::vector<TGateReplay> replays;
    std::vector<std::wstring> notes; // the hook's decisions, for the debug log
};

} // namespace fg
