// The system's low-level mouse hook (WH_MOUSE_LL) over the fake desktop's mouse, run as Windows
// runs it. Every event of the hand, and every event a program synthesizes, goes to the hook
// procedure first; one it keeps reaches neither the key state nor any program, one it lets pass
// changes the key state (GetAsyncKeyState) and reaches the window under the cursor.
//
// What Windows does and a kinder fake would hide:
// - The hook is called before the key state changes, and a kept event never changes it
//   (LowLevelKeyboardProc and LowLevelMouseProc, Remarks: "called before the asynchronous state
//   of the key is updated"; a nonzero return keeps the message from the rest of the chain and
//   from the target window).
// - A hook that does not answer within LowLevelHooksTimeout is skipped: the event goes on as if
//   it had been let through, and on Windows 7 and later the hook is removed silently, without
//   being called; "there is no way for the application to know whether the hook is removed"
//   (LowLevelMouseProc, Remarks). Stall() makes the next event time out so.
// - Wheels with a finer resolution than a notch, and touchpads, send WM_MOUSEWHEEL with less than
//   WHEEL_DELTA (120) a message, "a freely-rotating wheel with no notches to send more messages
//   per rotation, but with a smaller value in each message" (WM_MOUSEWHEEL, Remarks): Wheel takes
//   any delta.
// - The hook is called before the cursor moves: inside it GetCursorPos still gives the old place
//   (Wine's conformance tests run on Windows, dlls/user32/tests/input.c, test_mouse_ll_hook).
// - SetCursor (a program's SetCursorPos) moves the cursor without calling the hook: the least a
//   hook may hear of it, so that a jump by a program is never taken for the hand's move.
#pragma once

#include "fakes/FakePlatform.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace fg::fake {

struct FakeMouseEvent {
    enum Kind : std::uint8_t { Down, Up, Move, Wheel };
    Kind kind = Move;
    int vk = 0; // Down, Up: the physical button (vk::RBUTTON, ...), as the key state names it
    TPoint at;
    int wheelDelta = 0;    // Wheel: positive away from the user
    bool injected = false; // LLMHF_INJECTED: synthesized by a program
    bool operator==(const FakeMouseEvent&) const = default;
};

class FakeMouseHook {
  public:
    // true keeps the event from every program.
    using Proc = std::function<bool(const FakeMouseEvent&)>;

    FakeMouseHook(FakeInput& in, FakeDesktop& d) : input(in), desktop(d) {}

    // SetWindowsHookEx (installing again replaces the hook) and UnhookWindowsHookEx.
    void Install(Proc hookProc) { proc = std::move(hookProc); }
    void Remove() { proc = nullptr; }
    bool Installed() const { return static_cast<bool>(proc); }
    // The hook's thread stops answering: the next event times out, goes on, and the hook is gone.
    void Stall() { stalled = true; }
    int removedBySystem = 0;

    // The hand.
    void Press(int vk) { Send({FakeMouseEvent::Down, vk, input.cursor}); }
    void Release(int vk) { Send({FakeMouseEvent::Up, vk, input.cursor}); }
    void MoveTo(TPoint at) { Send({FakeMouseEvent::Move, 0, at}); }
    void Wheel(int delta) { Send({FakeMouseEvent::Wheel, 0, input.cursor, delta}); }
    // SendInput: through the hook like the hand's, marked; after the event being handled, if any.
    void Inject(FakeMouseEvent e);
    // SetCursorPos, unheard.
    void SetCursor(TPoint at) { input.cursor = at; }

    // What reached programs, oldest first, with the top-level window under the event.
    struct Delivered {
        FakeMouseEvent event;
        HWindow window = 0;
        bool operator==(const Delivered&) const = default;
    };
    std::vector<Delivered> delivered;
    // The wheel's turns programs got, in sum.
    int WheelDelivered() const;

  private:
    void Send(FakeMouseEvent e);
    void Handle(const FakeMouseEvent& e);

    FakeInput& input;
    FakeDesktop& desktop;
    Proc proc;
    bool stalled = false;
    std::deque<FakeMouseEvent> queue;
    bool handling = false;
};

} // namespace fg::fake
