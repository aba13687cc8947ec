/*
 * Unit tests for the desktop helpers: foreground lookup with retries, walking the z-order, finding
 * a window's executable, handing focus away, joining thread input, pumping messages, forcing a
 * window to the front, popup menus, environment and special-folder paths, and the wide-character
 * buffer. Each test seeds fields of a fake platform, calls the helpers with no platform argument,
 * and then reads back the counters and logs the fake keeps. Windows added later sit above earlier
 * ones in the z-order, so zorder[0] is always the window added last.
 */
#include "app/UnitFocusManager.h"
#include "app/UnitMisc.h"
#include "app/UnitSpecialPaths.h"
#include "app/UnitTWideChar.h"
#include "app/UnitThreadAttach.h"
#include "fakes/FakePlatform.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

// A window is classed as own or foreign only by its pid; kEditorThread serves as a thread id apart
// from desktop.ownThread and from thread 1, which the own windows use.
constexpr std::uint32_t kOwnPid = 7, kOtherPid = 9, kEditorThread = 20;

class HelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process table lets pids resolve to executable names; pid 12345 is not in it, which
        // is how a window gets an empty name.
        platform.system.processes = {{kOwnPid, L"Farrowglimmer.exe"}, {kOtherPid, L"notepad.exe"}};
    }
    fake::FakePlatform platform;
    // This reference is bound during member initialisation, so it must stay declared after
    // platform.
    fake::FakeDesktop& desktop = platform.desktop;
};

TEST_F(HelpersTest, ForegroundIsAskedSixTimesOver80MsAtMost) {
    // With a negative count the fake answers null on every ask, so only the helper's own limit
    // ends the loop: six asks, 80 ms slept, result 0.
    desktop.foregroundNullAsks = -1;
    EXPECT_EQ(GetForegroundHandle(), 0u);
    EXPECT_EQ(desktop.foregroundAsks, 6);
    EXPECT_EQ(platform.clock.slept, 80u);

    const HWindow w = desktop.AddWindow(kEditorThread, kOtherPid);
    desktop.foreground = w;
    // The first two asks answer null and the third finds w, so there are 3 asks and 40 ms slept.
    desktop.foregroundNullAsks = 2;
    // The counters are reset so the second half is measured from zero.
    desktop.foregroundAsks = 0;
    platform.clock.slept = 0;
    EXPECT_EQ(GetForegroundHandle(), w);
    EXPECT_EQ(desktop.foregroundAsks, 3);
    EXPECT_EQ(platform.clock.slept, 40u); // the ask that found it still sleeps
}

TEST_F(HelpersTest, NextVisibleWindowSkipsHiddenOnesAndEndsAtTheBottom) {
    const HWindow bottom = desktop.AddWindow(kEditorThread, kOtherPid);
    desktop.AddWindow(kEditorThread, kOtherPid, /*visible=*/false);
    const HWindow top = desktop.AddWindow(kEditorThread, kOtherPid);
    desktop.foreground = top;
    // Passing 0 starts below the foreground window top; the hidden middle window is passed over.
    EXPECT_EQ(GetNextVisibleWindow(0), bottom);
    EXPECT_EQ(GetNextVisibleWindow(top), bottom);
    // Nothing is below the bottom window, so the walk ends at 0.
    EXPECT_EQ(GetNextVisibleWindow(bottom), 0u);
    desktop.foreground = 0;
    EXPECT_EQ(GetNextVisibleWindow(0), 0u);
}

TEST_F(HelpersTest, ExecutableNameAnswers) {
    const HWindow editor = desktop.AddWindow(kEditorThread, kOtherPid);
    const HWindow orphan = desktop.AddWindow(kEditorThread, 12345);
    EXPECT_EQ(GetWindowEXEName(editor), L"notepad.exe");
    EXPECT_EQ(GetWindowEXEName(orphan), L"");
    EXPECT_EQ(GetWindowEXEName(0), L"");
    // The two snapshots come from editor and orphan; window 0 is answered without any process
    // lookup.
    EXPECT_EQ(platform.system.snapshots, 2); // none for window 0
    platform.system.snapshotFails = true;
    // A failed snapshot gives "[error]", so it can be told apart from an unknown pid, which gives
    // "".
    EXPECT_EQ(GetWindowEXEName(editor), L"[error]");
}

TEST_F(HelpersTest, FocusNextWindowSkipsUpToThreeOwnWindows) {
    desktop.AddWindow(kEditorThread, kOtherPid);
    const HWindow fourthOwn = desktop.AddWindow(1, kOwnPid);
    for (int i = 0; i < 3; ++i)
        desktop.AddWindow(1, kOwnPid);
    // From the top, the z-order is three own windows, fourthOwn, then the editor. Starting at the
    // topmost own window, three own windows are passed, and the walk stops at fourthOwn before it
    // reaches the editor.
    desktop.foreground = desktop.zorder[0].handle;
    FocusNextWindow();
    EXPECT_EQ(desktop.foreground, fourthOwn);
}

TEST_F(HelpersTest, FocusNextWindowGivesTheForegroundAway) {
    const HWindow editor = desktop.AddWindow(kEditorThread, kOtherPid);
    desktop.AddWindow(1, kOwnPid);
    desktop.foreground = desktop.zorder[0].handle;
    FocusNextWindow();
    EXPECT_EQ(desktop.foreground, editor);
    EXPECT_TRUE(desktop.attached.empty()); // detached again
}

TEST_F(HelpersTest, AttachingToOwnThreadCallsNothing) {
    const HWindow own = desktop.AddWindow(desktop.ownThread, kOwnPid);
    EXPECT_TRUE(AttachToWindowThread(own));
    DetachFromWindowThread();
    // A window on the calling thread returns true, yet no attach call is recorded.
    EXPECT_TRUE(desktop.attachCalls.empty());

    const HWindow other = desktop.AddWindow(kEditorThread, kOtherPid);
    EXPECT_TRUE(AttachToWindowThread(other));
    EXPECT_EQ(desktop.attached.size(), 1u);
    DetachFromWindowThread();
    EXPECT_TRUE(desktop.attached.empty());

    TThreadAttach attach(own);
    EXPECT_TRUE(attach.IsAttached());
    // The two recorded calls are the foreign attach and its detach; the own-window TThreadAttach
    // adds none and still reports attached.
    EXPECT_EQ(desktop.attachCalls.size(), 2u);
}

TEST_F(HelpersTest, WaitProcessingMessagesPumpsUntilTheTimeIsUp) {
    WaitProcessingMessages(0);
    WaitProcessingMessages(-5);
    // Zero and negative durations return without a single pump.
    EXPECT_EQ(desktop.pumps, 0);
    WaitProcessingMessages(120);
    EXPECT_EQ(desktop.pumps, 3);
    desktop.terminating = true;
    WaitProcessingMessages(1000);
    // When terminating is set, a 1000 ms wait pumps once and stops.
    EXPECT_EQ(desktop.pumps, 4);
}

TEST_F(HelpersTest, ForceForeground) {
    const HWindow editor = desktop.AddWindow(kEditorThread, kOtherPid);
    const HWindow own = desktop.AddWindow(desktop.ownThread, kOwnPid);
    desktop.foreground = own;
    EXPECT_TRUE(TFocusManager::ForceForeground(own)); // already in front: no attach
    EXPECT_TRUE(desktop.attachCalls.empty());

    desktop.Find(editor)->minimized = true;
    EXPECT_TRUE(TFocusManager::ForceForeground(editor));
    EXPECT_FALSE(desktop.Find(editor)->minimized);
    // Restoring the minimised window and bringing it forward needed no change to the lock timeout.
    EXPECT_TRUE(desktop.lockTimeoutWrites.empty()); // the first try sufficed

    // Nobody in front (a menu just closed): no waiting for one to appear.
    desktop.foreground = 0;
    const std::uint32_t slept = platform.clock.slept;
    EXPECT_TRUE(TFocusManager::ForceForeground(editor));
    EXPECT_EQ(platform.clock.slept, slept);

    // A foreground lock that even the joined input cannot pass: the lock goes off for a moment.
    desktop.foreground = editor;
    desktop.foregroundLocked = true;
    desktop.attachFails = true;
    EXPECT_TRUE(TFocusManager::ForceForeground(own));
    // The fake records the timeout written first as 0 and then as 200000, in that order.
    EXPECT_EQ(desktop.lockTimeoutWrites, (std::vector<std::uint32_t>{0, 200000}));
}

TEST_F(HelpersTest, PopupMenuAtButtonOpensAtItsTopRightCornerAndRunsThePick) {
    const HWindow button = desktop.AddWindow(kEditorThread, kOwnPid);
    // The rect {300, 200, 380, 225} puts the top-right corner at (380, 200), which is where the
    // menu must open.
    desktop.Find(button)->rect = {300, 200, 380, 225};
    std::wstring clicked;
    const TPopupMenu menu{
        {.caption = L"Shapes",
         .children = {{.caption = L"Up", .onClick = [&] { clicked = L"Up"; }}}},
        {.caption = L"-"},
        {.caption = L"Off", .enabled = false, .onClick = [&] { clicked = L"Off"; }},
    };
    // pick is the path of captions the fake chooses: the submenu "Shapes", then its child "Up".
    desktop.pick = {L"Shapes", L"Up"};
    PopupMenuAtButton(button, menu);
    ASSERT_EQ(desktop.popups.size(), 1u);
    EXPECT_EQ(desktop.popups[0].at, (TPoint{380, 200}));
    EXPECT_EQ(desktop.popups[0].owner, button);
    EXPECT_EQ(clicked, L"Up");

    clicked.clear();
    desktop.pick = {L"Off"}; // a disabled entry cannot be picked
    PopupMenuAtButton(button, menu);
    EXPECT_EQ(clicked, L"");
}

TEST_F(HelpersTest, ExpandEnvVars) {
    platform.system.environment[L"HOME"] = L"C:\\Users\\me";
    EXPECT_EQ(ExpandEnvVars(L"no references"), L"no references");
    // Text without % passes through as it is, and %HOME% is replaced in place.
    EXPECT_EQ(ExpandEnvVars(L"%HOME%\\x"), L"C:\\Users\\me\\x");
}

TEST_F(HelpersTest, ProfilesFolderIsCutBeforeAllUsers) {
    TSpecialPaths paths;
    EXPECT_EQ(paths.GetProfiles(), L"");
    platform.system.specialFolders[7] = L"C:\\Users\\me\\Startup";
    EXPECT_EQ(paths.GetCommonStartupPath(), L"C:\\Users\\me\\Startup"); // falls back
    // The fallback startup path does not feed GetProfiles; only folder 24 does.
    EXPECT_EQ(paths.GetProfiles(), L"");
    platform.system.specialFolders[24] = L"C:\\Documents and Settings\\All Users\\Startup";
    // The path is cut just before "All Users", so the trailing backslash is kept.
    EXPECT_EQ(paths.GetProfiles(), L"C:\\Documents and Settings\\");
}

TEST(WideChar, BufferOperations) {
    fake::FakePlatform platform;
    platform.system.globalMemory[0x40] = L"held";
    TWideChar w;
    // No memory exists before the first append.
    EXPECT_EQ(w.Memory(), nullptr);
    w.AppendUnicode(L"ab");
    w.Append(std::string("c\xe9"));
    w.Append(L'!');
    // This reads 10 bytes from global handle 0x40, which is four wide chars plus the terminator;
    // only "held" is kept.
    w.Append(0x40, 10);
    w.Append(0x40, 0); // a zero size reads nothing
    EXPECT_EQ(w.str, L"abc\u00e9!held");
    EXPECT_EQ(w.size(), 18);
    // GetChar is 1-based, and an index past the end gives 0 instead of failing.
    EXPECT_EQ(w.GetChar(1), L'a');
    EXPECT_EQ(w.GetChar(99), 0);

    struct Case {
        const char* name;
        void (*op)(TWideChar&);
        const wchar_t* expected;
    };
    // Every case starts from "a-b-c". A count past the end clamps, and replacing with L'\0'
    // deletes the matches instead of inserting a NUL.
    const Case cases[] = {
        {"LeftStr beyond the text", [](TWideChar& x) { x.LeftStr(50); }, L"a-b-c"},
        {"LeftStr", [](TWideChar& x) { x.LeftStr(2); }, L"a-"},
        {"RightStr", [](TWideChar& x) { x.RightStr(3); }, L"b-c"},
        {"TrimLeft beyond the text", [](TWideChar& x) { x.TrimLeft(50); }, L""},
        {"TrimLeft", [](TWideChar& x) { x.TrimLeft(2); }, L"b-c"},
        {"TrimRight", [](TWideChar& x) { x.TrimRight(4); }, L"a"},
        {"Replace with zero removes", [](TWideChar& x) { x.Replace(L'-', L'\0', false); }, L"abc"},
        {"Replace a character", [](TWideChar& x) { x.Replace(L'-', L'+', true); }, L"a+b+c"},
        {"Replace a text", [](TWideChar& x) { x.Replace(L"-b", L"BB", false); }, L"aBB-c"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh buffer, so the edits do not pile up.
        TWideChar x;
        x.AppendUnicode(L"a-b-c");
        c.op(x);
        EXPECT_EQ(x.str, c.expected) << c.name;
    }
}

} // namespace
} // namespace fg
