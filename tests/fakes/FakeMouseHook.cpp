#include "fakes/FakeMouseHook.h"

namespace fg::fake {

void FakeMouseHook::Inject(FakeMouseEvent e) {
    e.injected = true;
    Send(e);
}

int FakeMouseHook::WheelDelivered() const {
    int sum = 0;
    for (const Delivered& d : delivered)
        if (d.event.kind == FakeMouseEvent::Wheel) sum += d.event.wheelDelta;
    return sum;
}

void FakeMouseHook::Send(FakeMouseEvent e) {
    // The system hands the hook one event at a time: what the procedure sends meanwhile waits.
    queue.push_back(e);
    if (handling) return;
    handling = true;
    while (!queue.empty()) {
        const FakeMouseEvent next = queue.front();
        queue.pop_front();
        Handle(next);
    }
    handling = false;
}

void FakeMouseHook::Handle(const FakeMouseEvent& e) {
    bool kept = false;
    if (proc && stalled) {
        // Timed out: passed on as if let through, and the hook is gone without a word.
        proc = nullptr;
        stalled = false;
        ++removedBySystem;
    } else if (proc) {
        const Proc call = proc; // the procedure may replace or remove its hook
        kept = call(e);
    }
    if (kept) return;
    switch (e.kind) {
    case FakeMouseEvent::Down:
        input.Press(e.vk);
        break;
    case FakeMouseEvent::Up:
        input.Release(e.vk);
        break;
    case FakeMouseEvent::Move:
        input.cursor = e.at;
        break;
    case FakeMouseEvent::Wheel:
        break;
    }
    delivered.push_back({e, desktop.TopLevelAt(e.at)});
}

} // namespace fg::fake
