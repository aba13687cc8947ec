// The right-button gate's decisions, event by event, with the hook's and the monitor's calls
// made by hand on a millisecond clock of the test's own.
#include "capture/UnitRightButtonGate.h"
#include "fakes/FakeMouseHook.h"
#include "fakes/FakePlatform.h"
#include "platform/Errors.h"
#include "platform/IInput.h"
#include "unit/GateOnFakeHook.h"
#include "unit/LogLines.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace fg {
namespace {

using S = TRightButtonGate::TState;

struct GateFixture : ::testing::Test {
    fake::FakePlatform os;
    // Two programs side by side; the first is in front.
    HWindow app = os.desktop.AddWindow(7, 70);
    HWindow other = os.desktop.AddWindow(8, 80);
    std::set<HWindow> alone; // the programs whose right button is left alone
    std::set<int> keys;      // keys held down
    bool systemDown = false;
    int dpi = 96;
    std::vector<bool> hookCalls;
    int leaveAloneAsked = 0;
    int wakes = 0;

    TRightButtonGate gate{{
        .leaveAlone =
            [this](HWindow w) {
                ++leaveAloneAsked;
                return alone.count(w) > 0;
            },
        .foreground = [this] { return os.desktop.ForegroundWindow(); },
        .topLevelAt = [this](TPoint at) { return os.desktop.TopLevelAt(at); },
        .systemRightDown = [this](TGestureButton) { return systemDown; },
        .hook = [this](bool install) { hookCalls.push_back(install); },
        .wake = [this] { ++wakes; },
        .keyDown = [this](int vk) { return keys.count(vk) > 0; },
        .dpiAt = [this](TPoint) { return dpi; },
        .cursor = [this] { return os.input.cursor; },
    }};

    void SetUp() override {
        os.desktop.Find(app)->rect = {0, 0, 1000, 800};
        os.desktop.Find(other)->rect = {1000, 0, 1900, 800};
        os.desktop.foreground = app;
        gate.SetStartBox(30, 25);
        gate.SetOn(true);
        gate.Poll();
    }
    bool Down(TPoint at, std::uint32_t t) { return gate.Decide({TGateEvent::RightDown, at}, t); }
    bool Up(TPoint at, std::uint32_t t) { return gate.Decide({TGateEvent::RightUp, at}, t); }
    bool Move(TPoint at, std::uint32_t t) { return gate.Decide({TGateEvent::Move, at}, t); }
};

// A plain click, a gesture, a small wobble, a gesture by the monitor's word: what the programs
// get, what is handed on, and the button as the monitor sees it while held.
TEST_F(GateFixture, ClickGoesOnWhereItWasPressedAndAGestureGoesNowhere) {
    struct Case {
        const char* name;
        std::vector<TPoint> moves;
        bool strokeSeen;
        bool upKeptBack;
        std::vector<TGateReplay> replays;
    };
    const TPoint p{400, 300};
    const std::vector<Case> cases = {
        {"still click", {}, false, true, {{true, p}, {false, p}}},
        {"wobble inside the box",
         {{430, 300}, {400, 325}, {370, 275}},
         false,
         true,
         {{true, p}, {false, p}}},
        {"past the box sideways", {{431, 300}}, false, true, {}},
        {"past the box upwards", {{400, 274}}, false, true, {}},
        {"a stroke the monitor saw", {{410, 310}}, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Down(p, 1000));
        EXPECT_TRUE(gate.RightDown());
        std::uint32_t t = 1000;
        for (TPoint m : c.moves)
            EXPECT_FALSE(Move(m, t += 20)) << "a move always reaches the cursor";
        if (c.strokeSeen) gate.Claim();
        EXPECT_TRUE(gate.RightDown());
        EXPECT_EQ(Up({420, 300}, t + 20), c.upKeptBack);
        EXPECT_EQ(gate.TakeReplays(), c.replays);
        EXPECT_FALSE(gate.RightDown());
        EXPECT_EQ(gate.State(), S::Idle);
    }
}

TEST_F(GateFixture, StartBoxGrowsWithTheDpiWherePressed) {
    dpi = 144; // 45 x 37 pixels
    EXPECT_TRUE(Down({400, 300}, 0));
    Move({444, 336}, 20);
    EXPECT_EQ(gate.State(), S::Held);
    Move({446, 300}, 40);
    EXPECT_EQ(gate.State(), S::Gesture);
}

TEST_F(GateFixture, PressHeldStillIsHandedOnAndTheRestOfTheHoldIsNoGesture) {
    gate.SetHoldTime(500);
    EXPECT_TRUE(Down({400, 300}, 1000));
    std::uint32_t deadline = 0;
    ASSERT_TRUE(gate.Deadline(deadline));
    EXPECT_EQ(deadline, 1500u);
    gate.Tick(1499);
    EXPECT_FALSE(gate.HasReplays());
    gate.Tick(1500);
    EXPECT_EQ(gate.TakeReplays(), (std::vector<TGateReplay>{{true, {400, 300}}}));
    EXPECT_FALSE(gate.RightDown()) << "the monitor must not take the drag for a gesture";
    EXPECT_FALSE(gate.Deadline(deadline));
    // The drag: far moves and the release all reach the program.
    EXPECT_FALSE(Move({600, 300}, 1600));
    EXPECT_EQ(gate.State(), S::HandedOn);
    EXPECT_FALSE(Up({600, 300}, 1700));
    EXPECT_TRUE(gate.TakeReplays().empty());
    EXPECT_EQ(gate.State(), S::Idle);
}

TEST_F(GateFixture, LateTimerIsCaughtByTheNextMove) {
    gate.SetHoldTime(500);
    Down({400, 300}, 1000);
    Move({600, 300}, 1600); // the hold time passed before this move: a drag, not a gesture
    EXPECT_EQ(gate.State(), S::HandedOn);
    EXPECT_EQ(gate.TakeReplays(), (std::vector<TGateReplay>{{true, {400, 300}}}));
}

TEST_F(GateFixture, PressesLeftAloneAndInjectedEventsPassUntouched) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"program in noright or with gestures off",
         [&] {
             alone = {app};
             gate.Invalidate();
             gate.Poll();
         }},
        {"gestures suspended", [&] { gate.SetSuspended(true); }},
        {"bypass key held",
         [&] {
             gate.SetBypassKey(static_cast<int>(TBypassKey::Ctrl));
             keys = {vk::CONTROL};
         }},
        {"switched off", [&] { gate.SetOn(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_FALSE(Down({400, 300}, 0));
        EXPECT_FALSE(Move({600, 300}, 20));
        EXPECT_EQ(gate.RightDown(), gate.On()) << "down until the release, as the system has it";
        EXPECT_FALSE(Up({600, 300}, 40));
        EXPECT_TRUE(gate.TakeReplays().empty());
        // Back to normal.
        alone.clear();
        keys.clear();
        gate.Invalidate();
        gate.SetSuspended(false);
        gate.SetBypassKey(0);
        gate.SetOn(true);
        gate.Poll();
    }
    // A bypass key that is configured but not held changes nothing.
    gate.SetBypassKey(static_cast<int>(TBypassKey::Alt));
    keys = {vk::CONTROL};
    EXPECT_TRUE(Down({400, 300}, 0));
    Up({400, 300}, 10);
    gate.TakeReplays();
    // Another program's injected click.
    EXPECT_FALSE(gate.Decide({TGateEvent::RightDown, {1, 1}, true}, 0));
    EXPECT_FALSE(gate.Decide({TGateEvent::RightUp, {1, 1}, true}, 1));
    EXPECT_EQ(gate.State(), S::Idle);
}

TEST_F(GateFixture, ProgramFoundLeftAloneAfterThePressGetsItsPress) {
    // The foreground changed just before the press: the hook does not know it yet.
    alone = {other};
    os.desktop.foreground = other;
    EXPECT_TRUE(Down({1400, 300}, 0));
    test::LogMark mark;
    gate.Poll();
    EXPECT_EQ(wakes, 1) << "the hook's thread must send it now, not at the hold time";
    EXPECT_EQ(gate.TakeReplays(), (std::vector<TGateReplay>{{true, {1400, 300}}}));
    EXPECT_TRUE(gate.RightDown());
    EXPECT_FALSE(Up({1400, 300}, 100));
    EXPECT_TRUE(gate.TakeReplays().empty());
    EXPECT_EQ(mark.Messages(),
              (std::vector<std::wstring>{L"[Gate] the program in front is left alone: the press is "
                                         L"handed on"}));
    // Asked once per foreground, not at every poll.
    const int asked = leaveAloneAsked;
    gate.Poll();
    gate.Poll();
    EXPECT_EQ(leaveAloneAsked, asked);
}

// The press would have brought its window to the front; held back, the gate does, so that the
// gesture is that program's. A press that is handed on does it itself.
TEST_F(GateFixture, HeldPressBringsItsWindowToTheFront) {
    EXPECT_TRUE(Down({1400, 300}, 0));
    gate.Poll();
    EXPECT_EQ(os.desktop.ForegroundWindow(), other);
    Up({1400, 300}, 50);
    gate.TakeReplays();
    EXPECT_TRUE(Down({400, 300}, 100));
    Up({400, 300}, 150); // released before the next poll: the click brings it
    gate.Poll();
    EXPECT_EQ(os.desktop.ForegroundWindow(), other);
}

TEST_F(GateFixture, HookRemovedBySystemIsFoundAndInstalledAgain) {
    hookCalls.clear();
    // The system has the button down and the hook never saw it: once may be a call on its way.
    systemDown = true;
    gate.Poll();
    EXPECT_TRUE(hookCalls.empty());
    test::LogMark mark;
    gate.Poll();
    EXPECT_EQ(hookCalls, std::vector<bool>{true});
    EXPECT_EQ(mark.Messages(), (std::vector<std::wstring>{
                                   L"[Gate] the hook was removed by the system: installing it "
                                   L"again"}));
    gate.Poll();
    EXPECT_EQ(hookCalls.size(), 1u) << "the same hold is not reported twice";

    // A press the hook saw and let through, or injected by another program, is no loss.
    hookCalls.clear();
    systemDown = false;
    gate.Poll();
    Up({0, 0}, 0);
    gate.Decide({TGateEvent::RightDown, {1, 1}, true}, 0);
    systemDown = true;
    gate.Poll();
    gate.Poll();
    EXPECT_TRUE(hookCalls.empty());
}

TEST_F(GateFixture, SwitchingOffHandsOnAHeldPressAndRemovesTheHook) {
    hookCalls.clear();
    EXPECT_TRUE(Down({400, 300}, 0));
    gate.SetOn(false);
    EXPECT_EQ(hookCalls, std::vector<bool>{false});
    EXPECT_EQ(gate.TakeReplays(), (std::vector<TGateReplay>{{true, {400, 300}}}));
    EXPECT_FALSE(Up({400, 300}, 10));
    gate.SetOn(false);
    EXPECT_EQ(hookCalls.size(), 1u);
}

TEST_F(GateFixture, AnotherGestureButtonHandsOnAHeldPressAsTheOldButtonsAndMarksItsReplays) {
    const TPoint p{400, 300};
    EXPECT_TRUE(Down(p, 0));
    wakes = 0;
    gate.SetButton(TGestureButton::Middle);
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(gate.TakeReplays(), (std::vector<TGateReplay>{{true, p, TGestureButton::Right}}));
    EXPECT_EQ(gate.State(), S::Idle);
    // From now on a click of the middle button is what is held back and handed on.
    EXPECT_TRUE(Down(p, 100));
    EXPECT_TRUE(Up(p, 120));
    EXPECT_EQ(gate.TakeReplays(), (std::vector<TGateReplay>{{true, p, TGestureButton::Middle},
                                                            {false, p, TGestureButton::Middle}}));
}

// With the gate off the hook may come only for the wheel, after the press it would have seen:
// the monitor's word that a gesture is drawn stands until the hook sees the button go up.
TEST_F(GateFixture, WithTheGateOffTheWheelIsTheGesturesFromTheMonitorsWordUntilTheRelease) {
    gate.SetOn(false);
    gate.SetWheelWanted(true);
    const auto wheel = [&](int delta) {
        return gate.Decide({.kind = TGateEvent::Wheel, .at = {400, 300}, .wheelDelta = delta}, 0);
    };
    EXPECT_FALSE(wheel(-120)) << "no gesture drawn";
    gate.ArmWheel(true);
    EXPECT_TRUE(wheel(-120));
    EXPECT_TRUE(wheel(240));
    EXPECT_EQ(gate.TakeWheel(), (std::vector<int>{-1, 1, 1}));
    EXPECT_FALSE(Up({400, 300}, 10)) << "the release passes";
    EXPECT_FALSE(wheel(-120)) << "let go, before the monitor's next poll";
    gate.ArmWheel(true);
    EXPECT_FALSE(wheel(-120)) << "still armed from the same gesture";
    gate.ArmWheel(false);
    gate.ArmWheel(true);
    EXPECT_TRUE(wheel(-120)) << "the next gesture";
    gate.SetWheelWanted(false);
    EXPECT_FALSE(wheel(-120));
}

TEST(RightButtonGate, MissingPartsAreNamed) {
    TRightButtonGate gate({});
    try {
        gate.CheckParts();
        FAIL();
    } catch (const TUserError& e) {
        EXPECT_EQ(std::wstring(e.Message()),
                  L"The right-button gate is missing its leave-alone foreground window-at "
                  L"system-state hook wake key-state dpi cursor");
    }
}

// The hook hears of the secondary button as the right button's messages whichever physical
// button it is, but the system's key state names the physical buttons. Set up for the left hand,
// a held primary button (selecting text) is no press the hook missed, and a secondary press it
// missed still shows that the system removed the hook.
TEST(GateOnPlatform, TheSystemsStateThatIsComparedIsTheSecondaryButtons) {
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "buttons swapped" : "buttons as made");
        fake::FakePlatform os;
        os.desktop.foreground = os.desktop.AddWindow(7, 70);
        os.input.swapped = swapped;
        std::vector<bool> hookCalls;
        TRightButtonGate gate(TRightButtonGate::OnPlatform(
            os.desktop, os.input, [](HWindow) { return false; },
            [&](bool install) { hookCalls.push_back(install); }, [] {}));
        gate.SetOn(true);
        gate.Poll();

        EXPECT_FALSE(gate.Decide({TGateEvent::Other, {400, 300}}, 0)); // the primary's press
        os.input.Press(os.input.PrimaryKey());
        for (int i = 0; i < 3; ++i)
            gate.Poll();
        EXPECT_EQ(hookCalls, std::vector<bool>{true}) << "the hook was taken for lost";

        os.input.Release(os.input.PrimaryKey());
        os.input.Press(os.input.SecondaryKey());
        gate.Poll();
        gate.Poll();
        EXPECT_EQ(hookCalls, (std::vector<bool>{true, true}));
    }
}

// With another gesture button, a right button held is no press the hook missed; that button's
// own is.
TEST(GateOnPlatform, WithAnotherGestureButtonItsStateIsCompared) {
    fake::FakePlatform os;
    os.desktop.foreground = os.desktop.AddWindow(7, 70);
    std::vector<bool> hookCalls;
    TRightButtonGate gate(TRightButtonGate::OnPlatform(
        os.desktop, os.input, [](HWindow) { return false; },
        [&](bool install) { hookCalls.push_back(install); }, [] {}));
    gate.SetButton(TGestureButton::X2);
    gate.SetOn(true);
    os.input.Press(vk::RBUTTON);
    for (int i = 0; i < 3; ++i)
        gate.Poll();
    EXPECT_EQ(hookCalls, std::vector<bool>{true});
    os.input.Press(vk::XBUTTON_2);
    gate.Poll();
    gate.Poll();
    EXPECT_EQ(hookCalls, (std::vector<bool>{true, true}));
}

// --- on the fake system's hook ----------------------------------------------------------------

using Ev = fake::FakeMouseEvent;

// The gate with its hook in the fake system, which keeps the buttons' state and what programs get
// as Windows does, and takes the hook away as Windows does.
struct GateOnHook : ::testing::Test {
    fake::FakePlatform os;
    fake::FakeMouseHook hook{os.input, os.desktop};
    HWindow app = os.desktop.AddWindow(7, 70);
    std::set<HWindow> alone; // the programs whose right button is left alone
    TRightButtonGate gate{TRightButtonGate::OnPlatform(
        os.desktop, os.input, [this](HWindow w) { return alone.count(w) > 0; }, {}, {})};
    test::GateOnFakeHook native{os.clock, os.input, hook, gate};
    const TPoint p{400, 300};

    void SetUp() override {
        os.desktop.Find(app)->rect = {0, 0, 1000, 800};
        os.desktop.foreground = app;
        os.input.cursor = p;
        gate.SetStartBox(30, 25);
    }
    // The buttons' events that reached programs.
    std::vector<Ev> Buttons() const {
        std::vector<Ev> out;
        for (const auto& d : hook.delivered)
            if (d.event.kind == Ev::Down || d.event.kind == Ev::Up) out.push_back(d.event);
        return out;
    }
    static std::vector<Ev> Click(int key, TPoint at, bool injected) {
        return {{Ev::Down, key, at, 0, injected}, {Ev::Up, key, at, 0, injected}};
    }
};

// A wheel of a finer resolution than its notches, or a touchpad, sends less than 120 a message.
// Less than a notch decides nothing about a press: let go there, it is still a click where it
// was pressed. The turns add up, and a whole notch makes the press a gesture.
TEST_F(GateOnHook, LessThanANotchIsNoGestureAndTurnsAddUpToNotches) {
    struct Case {
        const char* name;
        std::vector<int> deltas;
        std::vector<int> notches;
        bool click;
    };
    const std::vector<Case> cases = {
        {"a third of a notch", {40}, {}, true},
        {"there and back", {60, -60, 60, -60}, {}, true},
        {"three thirds", {40, 40, 40}, {1}, false},
        {"one and a half down, half up", {-90, -90, 60}, {-1}, false},
        {"a notch in one message", {120}, {1}, false},
    };
    gate.SetOn(true);
    gate.SetWheelWanted(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hook.delivered.clear();
        hook.Press(vk::RBUTTON);
        gate.ArmWheel(true); // the monitor's first poll of the gesture
        for (const int d : c.deltas)
            hook.Wheel(d);
        EXPECT_EQ(gate.TakeWheel(), c.notches);
        hook.Release(vk::RBUTTON);
        gate.ArmWheel(false);
        EXPECT_EQ(hook.WheelDelivered(), 0) << "turns in a press scroll nothing";
        EXPECT_EQ(Buttons(), c.click ? Click(vk::RBUTTON, p, true) : std::vector<Ev>{});
        EXPECT_FALSE(os.input.ButtonDown(vk::RBUTTON));
    }
}

// A press the gate leaves alone still draws a gesture: its wheel turns are the gesture's, as with
// the gate off, while its press and release reach the program untouched.
TEST_F(GateOnHook, APressLeftAloneTakesTheWheelIntoItsGestureAsWithTheGateOff) {
    gate.SetOn(true);
    gate.SetWheelWanted(true);
    gate.SetBypassKey(static_cast<int>(TBypassKey::Ctrl));
    struct Case {
        const char* name;
        std::function<void(bool)> leaveAlone;
    };
    const std::vector<Case> cases = {
        {"program in noright",
         [&](bool on) {
             alone = on ? std::set<HWindow>{app} : std::set<HWindow>{};
             gate.Invalidate();
             gate.Poll();
         }},
        {"bypass key held",
         [&](bool on) { on ? os.input.Press(vk::CONTROL) : os.input.Release(vk::CONTROL); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hook.delivered.clear();
        c.leaveAlone(true);
        hook.Press(vk::RBUTTON);
        gate.ArmWheel(true);
        hook.Wheel(-120);
        hook.Wheel(-60);
        hook.Wheel(-60);
        EXPECT_EQ(gate.TakeWheel(), (std::vector<int>{-1, -1}));
        hook.Release(vk::RBUTTON);
        gate.ArmWheel(false);
        EXPECT_EQ(hook.WheelDelivered(), 0);
        EXPECT_EQ(Buttons(), Click(vk::RBUTTON, p, false));
        hook.Wheel(-120);
        EXPECT_EQ(hook.WheelDelivered(), -120) << "after the release the wheel scrolls";
        c.leaveAlone(false);
    }
}

// Windows takes away, without a word, a hook that keeps it waiting. Mid-gesture the gate then
// hears neither the release nor anything after it. It finds out from the cursor moving while the
// hook hears nothing, or from the system having the button down with no press through the hook;
// then it holds nothing any more (the button is as the system has it, the press drawn is dropped)
// and installs the hook again.
TEST_F(GateOnHook, AHookTakenAwayMidGestureIsFoundAndNothingStaysHeld) {
    struct Case {
        const char* name;
        std::function<void()> next; // what the hand does after the unseen release
    };
    int x = 700;
    const std::vector<Case> cases = {
        {"the hand moves on",
         [&] {
             hook.MoveTo({x += 10, 500});
         }},
        {"the hand presses again where it let go",
         [&] {
             if (!os.input.ButtonDown(vk::RBUTTON)) hook.Press(vk::RBUTTON);
         }},
    };
    gate.SetOn(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(gate.Poll());
        os.input.cursor = p;
        hook.Press(vk::RBUTTON);
        hook.MoveTo({460, 300});
        EXPECT_EQ(gate.State(), S::Gesture);
        EXPECT_FALSE(gate.Poll());
        const std::size_t switches = native.switched.size();
        hook.Stall();
        hook.Release(vk::RBUTTON); // timed out: the program gets it, the hook is gone
        EXPECT_EQ(hook.removedBySystem, 1);
        EXPECT_FALSE(hook.Installed());
        EXPECT_FALSE(os.input.ButtonDown(vk::RBUTTON));
        EXPECT_TRUE(gate.RightDown()) << "nothing told the gate";

        c.next();
        EXPECT_FALSE(gate.Poll()) << "once may be an event on its way";
        c.next();
        EXPECT_TRUE(gate.Poll()) << "the press held back went with the hook";
        EXPECT_EQ(gate.State(), S::Idle);
        EXPECT_FALSE(gate.RightDown());
        EXPECT_TRUE(hook.Installed());
        EXPECT_EQ(native.switched.size(), switches + 1);
        EXPECT_FALSE(gate.Poll());

        // Back to work: the next gesture is held back whole.
        if (os.input.ButtonDown(vk::RBUTTON)) hook.Release(vk::RBUTTON);
        hook.delivered.clear();
        hook.MoveTo(p);
        hook.Press(vk::RBUTTON);
        hook.MoveTo({460, 300});
        hook.Release(vk::RBUTTON);
        EXPECT_TRUE(Buttons().empty());
        hook.removedBySystem = 0;
    }
}

// A program may move the cursor (SetCursorPos, which no hook hears of) while a press is held
// back: one jump is no lost hook, not even at the press's first poll.
TEST_F(GateOnHook, OneJumpOfTheCursorByAProgramIsNoLostHook) {
    gate.SetOn(true);
    EXPECT_FALSE(gate.Poll());
    hook.Press(vk::RBUTTON);
    EXPECT_FALSE(gate.Poll());
    hook.SetCursor({700, 500});
    EXPECT_FALSE(gate.Poll());
    EXPECT_FALSE(gate.Poll());
    EXPECT_EQ(gate.State(), S::Held);
    EXPECT_EQ(native.switched, std::vector<bool>{true});
}

// With the gate off the hook is there for the wheel alone. Taken away, it is put back all the
// same, at the next press, which the system has and the hook never saw; a press already down
// when the hook comes (the file that binds the wheel is read at that press) is no sign of it.
TEST_F(GateOnHook, WithTheGateOffAHookTakenAwayIsPutBackForTheWheel) {
    hook.Press(vk::RBUTTON);
    gate.SetWheelWanted(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(gate.Poll());
    EXPECT_EQ(native.switched, std::vector<bool>{true});
    hook.Release(vk::RBUTTON);

    hook.Stall();
    hook.MoveTo({500, 300});
    EXPECT_FALSE(hook.Installed());
    hook.Press(vk::RBUTTON);
    gate.Poll();
    gate.Poll();
    EXPECT_EQ(native.switched, (std::vector<bool>{true, true}));
    ASSERT_TRUE(hook.Installed());
    gate.ArmWheel(true);
    hook.Wheel(-120);
    EXPECT_EQ(gate.TakeWheel(), std::vector<int>{-1});
    EXPECT_EQ(hook.WheelDelivered(), 0);
    hook.Release(vk::RBUTTON);
    gate.ArmWheel(false);
}

// A gesture button other than the right one is always held back, the box ticked or not: a
// program that got its press would start what the button does there (a browser's auto-scroll,
// Back), and no release of ours takes that back.
TEST_F(GateOnHook, AnotherGestureButtonIsHeldBackWithTheBoxUnticked) {
    for (const TGestureButton b :
         {TGestureButton::Middle, TGestureButton::X1, TGestureButton::X2}) {
        SCOPED_TRACE(static_cast<int>(b));
        gate.SetButton(b);
        EXPECT_TRUE(gate.On());
        EXPECT_TRUE(hook.Installed());
        const int key = GestureButtonKey(os.input, b);
        hook.delivered.clear();
        hook.MoveTo(p);
        hook.Press(key);
        hook.MoveTo({460, 300});
        hook.MoveTo({520, 300});
        hook.Release(key);
        EXPECT_TRUE(Buttons().empty()) << "a gesture reaches no program";
        hook.MoveTo(p);
        hook.Press(key);
        hook.Release(key);
        EXPECT_EQ(Buttons(), Click(key, p, true)) << "a click is handed on";
    }
    gate.SetButton(TGestureButton::Right);
    EXPECT_FALSE(gate.On());
    EXPECT_FALSE(hook.Installed());
    hook.delivered.clear();
    hook.Press(vk::RBUTTON);
    hook.Release(vk::RBUTTON);
    EXPECT_EQ(Buttons(), Click(vk::RBUTTON, p, false));
}

} // namespace
} // namespace fg
