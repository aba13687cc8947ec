#include "capture/UnitRightButtonGate.h"

#include "app/UnitFocusManager.h"
#include "app/UnitFrmDebug.h"
#include "platform/Dpi.h"
#include "platform/Errors.h"
#include "platform/IDesktop.h"
#include "platform/IInput.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace fg {

namespace {

using Lock = std::lock_guard<std::mutex>;

constexpr int kWheelNotch = 120; // WHEEL_DELTA

void Log(const std::wstring& text) {
    AppendLog(L"[Gate] " + text);
}

} // namespace

TRightButtonGate::TRightButtonGate(TRightButtonGateParts p) : parts(std::move(p)) {
    replays.reserve(4);
    notes.reserve(8);
}

TRightButtonGateParts TRightButtonGate::OnPlatform(IDesktop& desktop, IInput& input,
                                                   std::function<bool(HWindow)> leaveAlone,
                                                   std::function<void(bool)> hook,
                                                   std::function<void()> wake) {
    return {
        .leaveAlone = std::move(leaveAlone),
        .foreground = [&desktop] { return desktop.ForegroundWindow(); },
        .topLevelAt = [&desktop](TPoint at) { return desktop.TopLevelAt(at); },
        // The hook hears of the secondary button as the right button's messages, whichever
        // physical button it is; the key state names the physical one.
        .systemRightDown =
            [&input](TGestureButton b) { return input.ButtonDown(GestureButtonKey(input, b)); },
        .hook = std::move(hook),
        .wake = std::move(wake),
        .keyDown = [&input](int key) { return input.KeyDown(key); },
        .dpiAt = [&desktop](TPoint at) { return desktop.MonitorDpi(at); },
        .cursor = [&input] { return input.CursorPos(); },
    };
}

void TRightButtonGate::CheckParts() const {
    std::wstring missing;
    if (!parts.leaveAlone) missing += L" leave-alone";
    if (!parts.foreground) missing += L" foreground";
    if (!parts.topLevelAt) missing += L" window-at";
    if (!parts.systemRightDown) missing += L" system-state";
    if (!parts.hook) missing += L" hook";
    if (!parts.wake) missing += L" wake";
    if (!parts.keyDown) missing += L" key-state";
    if (!parts.dpiAt) missing += L" dpi";
    if (!parts.cursor) missing += L" cursor";
    if (!missing.empty()) throw TUserError(L"The right-button gate is missing its" + missing);
}

// --- settings ---------------------------------------------------------------------------------

void TRightButtonGate::SetOn(bool value) {
    {
        Lock l(lock);
        if (setting == value) return;
        setting = value;
    }
    Apply();
}

void TRightButtonGate::Apply() {
    bool wheel = false, handedOn = false, value = false;
    TGestureButton b = TGestureButton::Right;
    {
        Lock l(lock);
        value = setting || button != TGestureButton::Right;
        if (on == value) return;
        on = value;
        b = button;
        lastWithheld = false;
        if (!on) {
            handedOn = state == TState::Held;
            if (handedOn) HandOnLocked(); // sent before the hook goes
            state = TState::Idle;
        }
        known = false;
        lostTicks = 0;
        wheel = wheelWanted;
    }
    // Watching the wheel, the hook was there before and stays.
    if (!wheel)
        Install(value);
    else if (handedOn)
        parts.wake();
    if (b != TGestureButton::Right)
        Log(value ? L"holding back the gesture button: one other than the right one always is"
                  : L"the gesture button goes straight to the programs again");
    else
        Log(value ? L"holding back the right button while a gesture may be drawn"
                  : L"the right button goes straight to the programs again");
}

void TRightButtonGate::Install(bool install) {
    if (install) {
        // The press of a gesture that made the hook come (the file that binds the wheel is read
        // at the first press over its program) was never the hook's to see.
        const bool down = parts.systemRightDown(Button());
        Lock l(lock);
        passedDown = down;
        lostTicks = unheardTicks = 0;
    }
    parts.hook(install);
}

void TRightButtonGate::SetHoldTime(int ms) {
    Lock l(lock);
    holdMs = ms < 0 ? 0 : ms;
}

void TRightButtonGate::SetBypassKey(int key) {
    Lock l(lock);
    bypass = key >= 1 && key <= 3 ? static_cast<TBypassKey>(key) : TBypassKey::None;
}

void TRightButtonGate::SetWheelWanted(bool wanted) {
    bool gateOn = false;
    {
        Lock l(lock);
        if (wheelWanted == wanted) return;
        wheelWanted = wanted;
        gateOn = on;
    }
    if (!gateOn) Install(wanted);
    Log(wanted ? L"the wheel is watched: a gesture file binds it"
               : L"the wheel is no longer watched");
}

void TRightButtonGate::ArmWheel(bool armed) {
    Lock l(lock);
    if (armed && !wheelArmed) upSinceArmed = false;
    wheelArmed = armed;
    if (!armed) {
        notches.clear();
        wheelDelta = 0;
    }
}

std::vector<int> TRightButtonGate::TakeWheel() {
    Lock l(lock);
    std::vector<int> out;
    out.swap(notches);
    return out;
}

void TRightButtonGate::SetButton(TGestureButton b) {
    bool handedOn = false;
    {
        Lock l(lock);
        if (button == b) return;
        handedOn = state == TState::Held;
        if (handedOn) HandOnLocked(); // the press goes out as the old button's
        state = TState::Idle;
        passedDown = false;
        lastWithheld = false;
        lostTicks = unheardTicks = 0;
        button = b;
    }
    if (handedOn && on) parts.wake();
    Apply();
}

TGestureButton TRightButtonGate::Button() const {
    Lock l(lock);
    return button;
}

void TRightButtonGate::SetStartBox(int x, int y) {
    Lock l(lock);
    xPixels = x;
    yPixels = y;
}

bool TRightButtonGate::On() const {
    Lock l(lock);
    return on;
}

TRightButtonGate::TState TRightButtonGate::State() const {
    Lock l(lock);
    return state;
}

// --- the hook's thread ------------------------------------------------------------------------

bool TRightButtonGate::BypassHeld() const {
    switch (bypass) {
    case TBypassKey::Ctrl:
        return parts.keyDown(vk::CONTROL);
    case TBypassKey::Shift:
        return parts.keyDown(vk::SHIFT);
    case TBypassKey::Alt:
        return parts.keyDown(vk::MENU);
    case TBypassKey::None:
        break;
    }
    return false;
}

bool TRightButtonGate::Decide(const TGateEvent& e, std::uint32_t now) {
    Lock l(lock);
    const bool keep = DecideLocked(e, now);
    switch (e.kind) {
    case TGateEvent::RightDown:
        passedDown = !keep;
        break;
    case TGateEvent::RightUp:
        passedDown = false;
        upSinceArmed = true;
        break;
    case TGateEvent::Move:
        ++movesSeen;
        break;
    case TGateEvent::Other:
    case TGateEvent::Wheel:
        break;
    }
    return keep;
}

bool TRightButtonGate::DecideWheelLocked(const TGateEvent& e) {
    // Part of a gesture only while one is drawn with the button down; a wheel turned any other
    // time scrolls as ever. With the gate off, and for a press it leaves alone, the monitor's
    // word says the button is down (the hook may have come after the press) until the hook sees
    // it go up; a press handed on after the hold time is no gesture.
    bool held = !upSinceArmed;
    if (on && state != TState::Untouched) held = state == TState::Held || state == TState::Gesture;
    if (e.injected || !wheelWanted || !wheelArmed || !held) {
        wheelDelta = 0;
        return false;
    }
    // High-resolution wheels and touchpads send less than a notch at a time: the turns add up,
    // and only a whole notch is an element of the gesture.
    wheelDelta += e.wheelDelta;
    bool notch = false;
    for (; wheelDelta >= kWheelNotch && notches.size() < 64;
         wheelDelta -= kWheelNotch, notch = true)
        notches.push_back(1);
    for (; wheelDelta <= -kWheelNotch && notches.size() < 64;
         wheelDelta += kWheelNotch, notch = true)
        notches.push_back(-1);
    wheelDelta = std::clamp(wheelDelta, -kWheelNotch, kWheelNotch); // a full queue adds no more
    if (notch && state == TState::Held) BecomeGestureLocked();
    return true;
}

bool TRightButtonGate::DecideLocked(const TGateEvent& e, std::uint32_t now) {
    if (e.kind == TGateEvent::Wheel) return DecideWheelLocked(e);
    if (!on || e.injected) return false;

    switch (e.kind) {
    case TGateEvent::RightDown:
        lastWithheld = false;
        if (suspended || (known && leaveAlone) || BypassHeld()) {
            state = TState::Untouched;
            return false;
        }
        state = TState::Held;
        activate = true;
        pressAt = e.at;
        pressTime = now;
        box = ScaleByDpi(TPoint{xPixels, yPixels}, parts.dpiAt(e.at));
        return true;

    case TGateEvent::Move:
        if (state != TState::Held) return false;
        if (HoldOver(now)) return false;
        if (std::abs(e.at.x - pressAt.x) > box.x || std::abs(e.at.y - pressAt.y) > box.y)
            BecomeGestureLocked();
        return false;

    case TGateEvent::RightUp: {
        const TState was = state;
        state = TState::Idle;
        if (was == TState::Held) {
            replays.push_back({true, pressAt, button});
            replays.push_back({false, pressAt, button});
            Note(L"no gesture: the click is handed on");
            return true;
        }
        lastWithheld = was == TState::Gesture;
        return lastWithheld;
    }

    case TGateEvent::Other:
    case TGateEvent::Wheel: // decided above
        break;
    }
    return false;
}

void TRightButtonGate::Tick(std::uint32_t now) {
    Lock l(lock);
    HoldOver(now);
}

bool TRightButtonGate::HoldOver(std::uint32_t now) {
    if (state != TState::Held || now - pressTime < static_cast<std::uint32_t>(holdMs)) return false;
    replays.push_back({true, pressAt, button});
    state = TState::HandedOn;
    Note(L"held still: the press is handed on");
    return true;
}

bool TRightButtonGate::Deadline(std::uint32_t& at) const {
    Lock l(lock);
    if (state != TState::Held) return false;
    at = pressTime + static_cast<std::uint32_t>(holdMs);
    return true;
}

std::vector<TGateReplay> TRightButtonGate::TakeReplays() {
    Lock l(lock);
    std::vector<TGateReplay> out;
    // The hook's thread asks after every mouse event: most of the time nothing is allocated.
    if (!replays.empty()) {
        out.swap(replays);
        replays.reserve(4);
    }
    return out;
}

bool TRightButtonGate::HasReplays() const {
    Lock l(lock);
    return !replays.empty();
}

void TRightButtonGate::BecomeGestureLocked() {
    state = TState::Gesture;
    Note(L"a gesture: its press and release are kept back");
}

void TRightButtonGate::HandOnLocked() {
    replays.push_back({true, pressAt, button});
    state = TState::Untouched;
}

void TRightButtonGate::Note(std::wstring text) {
    // Bounded: with nobody polling (gestures suspended) the lines would pile up.
    if (notes.size() < 64) notes.push_back(std::move(text));
}

void TRightButtonGate::Say(std::wstring text) {
    Lock l(lock);
    Note(std::move(text));
}

// --- the main thread --------------------------------------------------------------------------

bool TRightButtonGate::Withheld() const {
    Lock l(lock);
    return on && (state == TState::Gesture || (state == TState::Idle && lastWithheld));
}

bool TRightButtonGate::RightDown() const {
    Lock l(lock);
    return state == TState::Held || state == TState::Gesture || state == TState::Untouched;
}

void TRightButtonGate::Claim() {
    Lock l(lock);
    if (state == TState::Held) BecomeGestureLocked();
}

void TRightButtonGate::SetSuspended(bool value) {
    Lock l(lock);
    suspended = value;
}

void TRightButtonGate::Invalidate() {
    Lock l(lock);
    known = false;
}

bool TRightButtonGate::Poll() {
    bool gateOn = false, watched = false;
    {
        Lock l(lock);
        gateOn = on;
        watched = on || wheelWanted;
    }
    if (gateOn) PollForeground();
    return watched && PollHook();
}

void TRightButtonGate::PollForeground() {
    bool ask = false;
    std::optional<TPoint> pressed;
    {
        Lock l(lock);
        ask = !known;
        if (activate && (state == TState::Held || state == TState::Gesture)) pressed = pressAt;
        activate = false;
    }
    if (pressed) {
        const HWindow window = parts.topLevelAt(*pressed);
        if (window && window != parts.foreground()) TFocusManager::ForceForeground(window);
    }
    const HWindow fg = parts.foreground();
    {
        Lock l(lock);
        ask = ask || fg != knownForeground;
    }
    // The lists and the gesture files are read outside the lock: the hook never waits for them.
    const bool alone = ask ? parts.leaveAlone(fg) : false;
    if (!ask) return;
    bool handedOn = false;
    {
        Lock l(lock);
        knownForeground = fg;
        leaveAlone = alone;
        known = true;
        if (alone && state == TState::Held) {
            HandOnLocked();
            handedOn = true;
            Note(L"the program in front is left alone: the press is handed on");
        }
    }
    if (handedOn) parts.wake();
}

bool TRightButtonGate::PollHook() {
    // The system removes a hook that keeps it waiting past LowLevelHooksTimeout, without a word.
    // Its own key state shows it: the button is down while no press went through the hook (a
    // press the gate holds back is not in that state). A press held back when the hook went is
    // shown by the cursor: it moves while the hook hears of no move. Each twice in a row, so that
    // an event whose hook call is still on its way, or one jump of the cursor by a program, is
    // not taken for it.
    const TGestureButton b = Button();
    const bool systemDown = parts.systemRightDown(b);
    bool kept = false;
    {
        Lock l(lock);
        kept = state == TState::Held || state == TState::Gesture;
    }
    const TPoint cursor = kept ? parts.cursor() : TPoint{};

    std::vector<std::wstring> said;
    bool lost = false, dropped = false;
    {
        Lock l(lock);
        lostTicks = systemDown && !passedDown ? lostTicks + 1 : 0;
        // Compared from the second poll of a press held back: the first has nothing to go by.
        const bool unheard = kept && keptAtPoll && movesSeen == movesAtPoll &&
                             (cursor.x != cursorAtPoll.x || cursor.y != cursorAtPoll.y);
        keptAtPoll = kept;
        unheardTicks = unheard ? unheardTicks + 1 : 0;
        movesAtPoll = movesSeen;
        cursorAtPoll = cursor;
        if (lostTicks >= 2 || unheardTicks >= 2) {
            lost = true;
            // Nothing waits for a release that will never be seen: the button is as the system
            // has it, and a press it has down is its own.
            dropped = state == TState::Held || state == TState::Gesture;
            state = TState::Idle;
            lastWithheld = false;
            activate = false;
        }
        if (!notes.empty()) {
            said.swap(notes);
            notes.reserve(8);
        }
    }
    for (const std::wstring& text : said)
        Log(text);
    if (!lost) return false;
    Log(dropped ? L"the hook was removed by the system with a press held back: the press is "
                  L"dropped, installing the hook again"
                : L"the hook was removed by the system: installing it again");
    Install(true);
    return dropped;
}

} // namespace fg
