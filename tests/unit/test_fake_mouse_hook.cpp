// The fake system's low-level mouse hook on its own: what it keeps from the key state and the
// programs, and how it goes when it does not answer in time.
#include "fakes/FakeMouseHook.h"
#include "fakes/FakePlatform.h"

#include <gtest/gtest.h>

#include <vector>

namespace fg {
namespace {

using Ev = fake::FakeMouseEvent;

TEST(FakeMouseHook, AKeptEventReachesNeitherTheKeyStateNorAProgramAndATimeOutRemovesTheHook) {
    fake::FakePlatform os;
    const HWindow app = os.desktop.AddWindow(7, 70);
    os.desktop.Find(app)->rect = {0, 0, 1000, 800};
    os.input.cursor = {400, 300};
    fake::FakeMouseHook hook(os.input, os.desktop);
    std::vector<Ev> heard;
    hook.Install([&](const Ev& e) {
        heard.push_back(e);
        // Inside the hook the event has not happened yet.
        if (e.kind == Ev::Down) EXPECT_FALSE(os.input.ButtonDown(e.vk));
        if (e.kind == Ev::Move) EXPECT_NE(os.input.cursor.x, e.at.x);
        if (e.kind == Ev::Down && !e.injected) hook.Inject({Ev::Move, 0, {401, 300}});
        return e.kind == Ev::Down && !e.injected; // the hand's presses are kept
    });
    hook.Press(vk::RBUTTON);
    EXPECT_FALSE(os.input.ButtonDown(vk::RBUTTON));
    // What the procedure sends comes after the event it handles, marked.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[1].injected);
    ASSERT_EQ(hook.delivered.size(), 1u);
    EXPECT_EQ(hook.delivered[0].event.kind, Ev::Move);
    EXPECT_EQ(hook.delivered[0].window, app);
    EXPECT_EQ(os.input.cursor.x, 401);
    hook.Release(vk::RBUTTON);

    // Not answering in time: the event goes on as let through, the hook is gone, no one is told.
    os.input.cursor = {400, 300};
    heard.clear();
    hook.Stall();
    hook.Press(vk::RBUTTON);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(os.input.ButtonDown(vk::RBUTTON));
    EXPECT_FALSE(hook.Installed());
    EXPECT_EQ(hook.removedBySystem, 1);
    hook.Wheel(40);
    EXPECT_EQ(hook.WheelDelivered(), 40) << "less than a notch, as a finer wheel sends";
}

} // namespace
} // namespace fg
