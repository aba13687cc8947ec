// The right-button gate's native part on the fakes: its switch installs a hook procedure into the
// fake system's low-level mouse hook that hands the gate each event, the replays the gate asks for
// go out as the native part sends them (SendInput, after the hook returns, through the hook again
// marked injected, the cursor put back where the press was), and its hold timer runs on the
// fake clock.
#pragma once

#include "capture/UnitRightButtonGate.h"
#include "fakes/FakeMouseHook.h"
#include "fakes/FakePlatform.h"
#include "platform/IInput.h"

#include <vector>

namespace fg::test {

class GateOnFakeHook {
  public:
    GateOnFakeHook(fake::FakeClock& c, fake::FakeInput& in, fake::FakeMouseHook& h,
                   TRightButtonGate& g)
        : clock(c), input(in), hook(h), gate(g), timer(c.AddTimer([this] {
              gate.Tick(clock.now);
              Send();
          })) {
        g.Parts().hook = [this](bool install) { Switch(install); };
        g.Parts().wake = [this] { Send(); };
    }
    ~GateOnFakeHook() { clock.RemoveTimer(timer); }
    GateOnFakeHook(const GateOnFakeHook&) = delete;
    GateOnFakeHook& operator=(const GateOnFakeHook&) = delete;

    std::vector<bool> switched; // every call of the gate's switch

  private:
    void Switch(bool install) {
        switched.push_back(install);
        clock.SetTimer(timer, install, 10);
        if (!install) {
            Send(); // a press handed on as the gate went off
            hook.Remove();
            return;
        }
        hook.Install([this](const fake::FakeMouseEvent& e) {
            const bool keep = gate.Decide(
                {.kind = Kind(e), .at = e.at, .injected = e.injected, .wheelDelta = e.wheelDelta},
                clock.now);
            Send();
            return keep;
        });
    }
    TGateEvent::Kind Kind(const fake::FakeMouseEvent& e) const {
        switch (e.kind) {
        case fake::FakeMouseEvent::Move:
            return TGateEvent::Move;
        case fake::FakeMouseEvent::Wheel:
            return TGateEvent::Wheel;
        case fake::FakeMouseEvent::Down:
        case fake::FakeMouseEvent::Up:
            break;
        }
        if (e.vk != GestureButtonKey(input, gate.Button())) return TGateEvent::Other;
        return e.kind == fake::FakeMouseEvent::Down ? TGateEvent::RightDown : TGateEvent::RightUp;
    }
    void Send() {
        for (const TGateReplay& r : gate.TakeReplays()) {
            hook.SetCursor(r.at);
            hook.Inject({r.down ? fake::FakeMouseEvent::Down : fake::FakeMouseEvent::Up,
                         GestureButtonKey(input, r.button), r.at});
        }
    }

    fake::FakeClock& clock;
    fake::FakeInput& input;
    fake::FakeMouseHook& hook;
    TRightButtonGate& gate;
    IClock::TimerId timer;
};

} // namespace fg::test
