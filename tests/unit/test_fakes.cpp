// The fakes must behave like the desktop they stand for, or every test above them lies.
#include "fakes/FakePlatform.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <string>

namespace fg {
namespace {

TEST(FakeClockTimers, FireInOrderOnVirtualTime) {
    fake::FakePlatform platform;
    std::string fired;
    TTimer fast(20, true, [&] { fired += "f" + std::to_string(platform.clock.now - 1000) + " "; });
    TTimer slow(50, true, [&] { fired += "s" + std::to_string(platform.clock.now - 1000) + " "; });
    platform.clock.Advance(100);
    EXPECT_EQ(fired, "f20 f40 s50 f60 f80 f100 s100 "); // a tie goes to the older timer
    EXPECT_EQ(platform.clock.now, 1100u);
}

TEST(FakeClockTimers, ChangesRestartTheCountdownAndZeroNeverFires) {
    fake::FakePlatform platform;
    int fired = 0;
    TTimer t(0, true, [&] { ++fired; });
    platform.clock.Advance(1000);
    EXPECT_EQ(fired, 0);
    t.SetInterval(100);
    platform.clock.Advance(90);
    t.SetEnabled(false);
    t.SetEnabled(true); // restarts: due 100 ms from now
    platform.clock.Advance(90);
    EXPECT_EQ(fired, 0);
    platform.clock.Advance(10);
    EXPECT_EQ(fired, 1);
}

TEST(FakeClockTimers, ALongHandlerCoalescesMissedPeriodsAndSleepFiresNothing) {
    fake::FakePlatform platform;
    std::vector<std::uint32_t> at;
    TTimer t(20, true, [&] {
        at.push_back(platform.clock.now - 1000);
        if (at.size() == 1) platform.clock.Sleep(70);
    });
    platform.clock.Advance(100);
    EXPECT_EQ(at, (std::vector<std::uint32_t>{20, 90}));
    platform.clock.Advance(20);
    EXPECT_EQ(at.back(), 110u);
}

TEST(FakeClockTimers, PumpingMessagesFiresDueTimers) {
    fake::FakePlatform platform;
    int fired = 0;
    TTimer t(30, true, [&] { ++fired; });
    platform.clock.Sleep(40);
    EXPECT_EQ(fired, 0);
    platform.desktop.ProcessMessages();
    EXPECT_EQ(fired, 1);
}

TEST(FakeInput, KeyEventsDriveKeyAndToggleState) {
    fake::FakePlatform platform;
    IInput& input = platform.input;
    input.KeyEvent(vk::SCROLL, 0, 0);
    EXPECT_TRUE(input.KeyDown(vk::SCROLL));
    EXPECT_TRUE(input.KeyToggled(vk::SCROLL));
    input.KeyEvent(vk::SCROLL, 0, KEYEVENTF_KEYUP_);
    EXPECT_FALSE(input.KeyDown(vk::SCROLL));
    EXPECT_TRUE(input.KeyToggled(vk::SCROLL));
    input.KeyEvent(vk::SCROLL, 0, 0);
    input.KeyEvent(vk::SCROLL, 0, 0); // auto-repeat does not toggle again
    EXPECT_FALSE(input.KeyToggled(vk::SCROLL));
    platform.input.Press(vk::RBUTTON);
    EXPECT_TRUE(input.ButtonDown(vk::RBUTTON));
}

// The sides a synthesized modifier moves, as Wine's conformance tests of SendInput find them on
// Windows (user32/tests/input.c); the generic key is down while either side is.
TEST(FakeInput, LeftAndRightModifiersAreApartAndTheGenericKeyIsEither) {
    constexpr std::uint32_t kExt = KEYEVENTF_EXTENDEDKEY_;
    const struct {
        int vk;
        std::uint32_t flags;
        int side, generic;
    } cases[] = {
        {vk::SHIFT, 0, vk::LSHIFT, vk::SHIFT},
        {vk::SHIFT, kExt, vk::RSHIFT, vk::SHIFT},
        {vk::RSHIFT, 0, vk::LSHIFT, vk::SHIFT},
        {vk::LSHIFT, kExt, vk::RSHIFT, vk::SHIFT},
        {vk::CONTROL, 0, vk::LCONTROL, vk::CONTROL},
        {vk::RCONTROL, 0, vk::LCONTROL, vk::CONTROL},
        {vk::RCONTROL, kExt, vk::RCONTROL, vk::CONTROL},
        {vk::MENU, kExt, vk::RMENU, vk::MENU},
        {vk::RMENU, 0, vk::LMENU, vk::MENU},
        {vk::RWIN, 0, vk::RWIN, vk::RWIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vk * 0x10 + c.flags);
        fake::FakePlatform platform;
        IInput& input = platform.input;
        input.KeyEvent(static_cast<std::uint8_t>(c.vk), 0, c.flags);
        EXPECT_TRUE(input.KeyDown(c.side) && input.KeyDown(c.generic));
        const int other = c.side == vk::RWIN ? vk::LWIN : c.side ^ 1;
        EXPECT_FALSE(input.KeyDown(other));
        // The other side goes down and up: the generic key stays down for the first.
        input.KeyEvent(static_cast<std::uint8_t>(other), 0, other & 1 ? kExt : 0);
        input.KeyEvent(static_cast<std::uint8_t>(other), 0,
                       (other & 1 ? kExt : 0) | KEYEVENTF_KEYUP_);
        EXPECT_TRUE(input.KeyDown(c.generic) && input.KeyDown(c.side));
        input.KeyEvent(static_cast<std::uint8_t>(c.vk), 0, c.flags | KEYEVENTF_KEYUP_);
        EXPECT_FALSE(input.KeyDown(c.generic) || input.KeyDown(c.side));
    }
}

TEST(FakeInput, ASynthesizedKeyUpLeavesTheHandHoldingAndAReleaseComesBeforeOrAfterABatch) {
    fake::FakePlatform platform;
    fake::FakeInput& input = platform.input;
    input.Press(vk::RSHIFT);
    input.KeyEvent(vk::RSHIFT, 0, KEYEVENTF_EXTENDEDKEY_ | KEYEVENTF_KEYUP_);
    EXPECT_FALSE(input.KeyDown(vk::SHIFT));
    EXPECT_TRUE(input.Hands(vk::SHIFT) && input.Hands(vk::RSHIFT) && !input.Hands(vk::LSHIFT));
    input.KeyEvent(vk::RSHIFT, 0, KEYEVENTF_EXTENDEDKEY_);
    input.ReleaseAt(vk::RSHIFT, platform.clock.now + 10);
    platform.clock.Sleep(10);
    // Due now, the release is handled before the batch: the batch finds the key up.
    input.KeyEvents({{'Z', 0, 0}, {'Z', 0, KEYEVENTF_KEYUP_}});
    EXPECT_EQ(input.typed, (std::vector<fake::FakeInput::Typed>{{'Z', 0}}));
    EXPECT_FALSE(input.KeyDown(vk::RSHIFT) || input.Hands(vk::RSHIFT));
}

// A bare Alt tap puts the program in front into its menu (Wine's conformance tests expect
// WM_SYSCOMMAND after VK_MENU down and up alone on Windows, and none for Alt+F); so does a bare
// Windows key open Start.
TEST(FakeInput, OnlyABareAltOrWindowsTapOpensAMenu) {
    const struct {
        std::vector<TKeyInput> keys;
        int menus, starts;
    } cases[] = {
        {{{vk::MENU, 0, 0}, {vk::MENU, 0, KEYEVENTF_KEYUP_}}, 1, 0},
        {{{vk::RMENU, 0, KEYEVENTF_EXTENDEDKEY_},
          {vk::RMENU, 0, KEYEVENTF_EXTENDEDKEY_ | KEYEVENTF_KEYUP_}},
         1,
         0},
        {{{vk::MENU, 0, 0},
          {'F', 0, 0},
          {'F', 0, KEYEVENTF_KEYUP_},
          {vk::MENU, 0, KEYEVENTF_KEYUP_}},
         0,
         0},
        {{{vk::MENU, 0, 0},
          {vk::NONE, 0, 0},
          {vk::NONE, 0, KEYEVENTF_KEYUP_},
          {vk::MENU, 0, KEYEVENTF_KEYUP_}},
         0,
         0},
        {{{vk::CONTROL, 0, 0}, {vk::MENU, 0, 0}, {vk::MENU, 0, KEYEVENTF_KEYUP_}}, 0, 0},
        {{{vk::LWIN, 0, 0}, {vk::LWIN, 0, KEYEVENTF_KEYUP_}}, 0, 1},
        {{{vk::RWIN, 0, 0},
          {'E', 0, 0},
          {'E', 0, KEYEVENTF_KEYUP_},
          {vk::RWIN, 0, KEYEVENTF_KEYUP_}},
         0,
         0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        fake::FakePlatform platform;
        platform.input.KeyEvents(cases[i].keys);
        EXPECT_EQ(platform.input.menuActivations, cases[i].menus);
        EXPECT_EQ(platform.input.startMenuOpens, cases[i].starts);
    }
    // The user's own hand counts as well: an injected Alt down that the hand lets go of alone.
    fake::FakePlatform platform;
    platform.input.Press(vk::LMENU);
    platform.input.KeyEvent(vk::LMENU, 0, KEYEVENTF_KEYUP_);
    platform.input.KeyEvent(vk::LMENU, 0, 0);
    platform.input.Release(vk::LMENU);
    EXPECT_EQ(platform.input.menuActivations, 2);
}

TEST(FakeFileSystem, AFolderExistsButIsNoFile) {
    fake::FakePlatform platform;
    IFileSystem& files = platform.files;
    platform.files.folders = {L"C:\\Windows"};
    platform.files.files[L"C:\\Windows\\notepad.exe"] = {};
    EXPECT_TRUE(files.Exists(L"C:\\Windows"));
    EXPECT_FALSE(files.FileExists(L"C:\\Windows"));
    EXPECT_TRUE(files.Exists(L"C:\\Windows\\notepad.exe"));
    EXPECT_TRUE(files.FileExists(L"C:\\Windows\\notepad.exe"));
    EXPECT_FALSE(files.Exists(L"C:\\Windows\\missing.exe"));
}

TEST(FakeDesktop, MonitorsLeftOfAndAboveThePrimaryWidenTheVirtualScreenAndKeepTheirWorkAreas) {
    fake::FakePlatform platform;
    IDesktop& desktop = platform.desktop;
    platform.desktop.monitors = {{0, 0, 1920, 1080}, {-1280, -200, 0, 824}, {0, -1080, 1920, 0}};
    platform.desktop.workAreas = {{0, 0, 1920, 1040}};
    // Measured from the leftmost and topmost monitor, as the system's metrics are.
    EXPECT_EQ(desktop.VirtualScreenSize(), (TPoint{3200, 2160}));
    TRect work;
    ASSERT_TRUE(desktop.MonitorWorkArea({1000, 1070}, work));
    EXPECT_EQ(work, (TRect{0, 0, 1920, 1040})); // the taskbar is off the primary's work area
    ASSERT_TRUE(desktop.MonitorWorkArea({-5000, 300}, work));
    EXPECT_EQ(work, (TRect{-1280, -200, 0, 824}));
}

// As on Windows: an unquoted command line names the first program that exists up to a blank.
TEST(FakeSystem, ProcessCreationFindsItsProgramAsTheSystemDoes) {
    fake::FakePlatform platform;
    platform.files.files[L"C:\\Program.exe"] = {};
    platform.files.files[L"C:\\Program Files\\x.exe"] = {};
    struct Case {
        const wchar_t* commandLine;
        const wchar_t* ran; // null: not started, file not found
    };
    const Case cases[] = {
        {L"C:\\Program Files\\x.exe -q", L"C:\\Program.exe"},
        {L"C:\\Program Files\\missing.exe", L"C:\\Program.exe"},
        {L"\"C:\\Program Files\\x.exe\" -q", L"C:\\Program Files\\x.exe"},
        {L"\"C:\\Program Files\\x\"", L"C:\\Program Files\\x.exe"},
        {L"\"C:\\Program Files\\missing.exe\"", nullptr},
        {L"C:\\Tools\\x.exe", nullptr},
    };
    for (const Case& c : cases) {
        platform.system.ran.clear();
        std::uint32_t error = 0;
        const bool started = platform.system.StartProcess(c.commandLine, 0, false, error);
        EXPECT_EQ(started, c.ran != nullptr) << c.commandLine;
        EXPECT_EQ(error, c.ran ? 0u : 2u) << c.commandLine;
        EXPECT_EQ(platform.system.ran,
                  c.ran ? std::vector<std::wstring>{c.ran} : std::vector<std::wstring>{})
            << c.commandLine;
    }
}

} // namespace
} // namespace fg
