/*
 * Tests for single-instance startup. The first command-line argument picks the steps, and a
 * command travels to a running copy as its UTF-16 name plus a two-byte NUL, sent as copy data to
 * the window of class kInstanceClassName. A mutex named after the executable decides whether this
 * start is the first. RunInstanceSteps combines these, and the tests check whether the program
 * runs, whether its instance window is made at once, and what is handed over, including across
 * administrator rights. The receiving side, TFrmDummyInstance, decodes and logs the bytes, shows
 * the chosen window in front, and holds a command that arrives too early until Ready.
 */
#include "LogLines.h"
#include "app/UnitFrmInstance.h"
#include "fakes/FakePlatform.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

using IC = InstanceCommand;

// Only args[0] is matched, ignoring ASCII case. No arguments gives INST_INIT, and an unknown first
// word, an empty one, a look-alike with Ö, or a 100000-char one gives no steps, even when a known
// word follows.
TEST(Startup, OnlyTheFirstArgumentCounts) {
    struct Case {
        std::vector<std::wstring> args;
        std::vector<IC> steps;
    };
    const Case cases[] = {
        {{}, {IC::INST_INIT}},
        {{L"config"}, {IC::INST_CONFIG}},
        {{L"CONFIG"}, {IC::INST_CONFIG}},
        {{L"Edit_Gestures"}, {IC::INST_EDIT_GESTURES}},
        {{L"CONFIG", L"EDIT_GESTURES"}, {IC::INST_CONFIG}},
        {{L"-data"}, {}},
        {{L"-data", L"CONFIG"}, {}},
        {{L""}, {}},
        {{L"C\u00d6NFIG"}, {}},
        {{std::wstring(100000, L'x')}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstanceStepsFor(c.args), c.steps) << c.args.size();
}

TEST(Startup, InstanceMessageCarriesTheTextAndItsNul) {
    const auto config = InstanceMessageBytes(IC::INST_CONFIG);
    // "CONFIG" is 6 UTF-16 code units, low byte first: 12 bytes, plus a 2-byte NUL, makes 14.
    EXPECT_EQ(config,
              (std::vector<std::uint8_t>{'C', 0, 'O', 0, 'N', 0, 'F', 0, 'I', 0, 'G', 0, 0, 0}));
    // "EDIT_GESTURES" is 13 code units: 26 bytes plus 2 for the NUL makes 28.
    EXPECT_EQ(InstanceMessageBytes(IC::INST_EDIT_GESTURES).size(), 28u);
}

TEST(Startup, ForwardingSendsOnlyWhenACopyRuns) {
    fake::FakePlatform platform;
    ForwardInstanceCommand(IC::INST_CONFIG);
    // No window of the instance class exists, so nothing is sent.
    EXPECT_TRUE(platform.desktop.copyData.empty());

    // The window is created hidden, so it is found by its class, not by being visible.
    const HWindow running = platform.desktop.AddWindow(2, 3, false, kInstanceClassName);
    ForwardInstanceCommand(IC::INST_EDIT_GESTURES);
    ASSERT_EQ(platform.desktop.copyData.size(), 1u);
    EXPECT_EQ(platform.desktop.copyData[0].target, running);
    EXPECT_EQ(platform.desktop.copyData[0].bytes, InstanceMessageBytes(IC::INST_EDIT_GESTURES));
    EXPECT_EQ(platform.desktop.pumps, 4); // messages processed before and after each send
}

TEST(Startup, MutexIsNamedAfterTheExecutable) {
    fake::FakePlatform platform;
    platform.system.exePath = L"D:\\Apps\\Farrowglimmer.exe";
    EXPECT_TRUE(CreateInstanceMutex());
    EXPECT_FALSE(CreateInstanceMutex());
    // Only the file name of exePath is used, not the folder, and the second create fails because
    // that name is already held.
    EXPECT_EQ(platform.system.mutexes, std::set<std::wstring>{L"Farrowglimmer.exe"});
    platform.system.mutexFails = true;
    EXPECT_FALSE(CreateInstanceMutex()); // a failure counts as a later copy
}

TEST(Startup, APlainStartBesideARunningCopyHandsOverAndEnds) {
    struct Case {
        const char* name;
        bool mutexHeld;   // a copy already holds the instance mutex
        bool mutexFails;  // the system refuses the mutex altogether
        bool copyAnswers; // that copy's instance window exists
        bool runs;        // this start goes on to run the program
        bool makesWindow; // ... with its instance window made at once
        bool handsOver;   // "EDIT_GESTURES" reaches the running copy
    };
    const Case cases[] = {
        {"first copy", false, false, false, true, true, false},
        {"a copy runs", true, false, true, false, false, true},
        {"the mutex is refused, a copy runs", false, true, true, false, false, true},
        // The copy that held the mutex is on its way out: no one shows anything, so this runs.
        {"mutex held, no copy answers", true, false, false, true, false, false},
        {"the mutex is refused, no copy runs", false, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own platform, so a mutex from one case never leaks into the next.
        fake::FakePlatform platform;
        platform.system.exePath = L"C:\\Tools\\Farrowglimmer.exe";
        if (c.mutexHeld) platform.system.mutexes.insert(L"Farrowglimmer.exe");
        platform.system.mutexFails = c.mutexFails;
        const HWindow running =
            c.copyAnswers ? platform.desktop.AddWindow(7, 8, false, kInstanceClassName) : 0;
        int made = 0;
        // A start with no arguments hands EDIT_GESTURES to a copy that answers. The callback
        // counts how often the instance window is made.
        EXPECT_EQ(RunInstanceSteps({}, [&] { ++made; }), c.runs) << c.name;
        EXPECT_EQ(made, c.makesWindow ? 1 : 0) << c.name;
        if (!c.handsOver) {
            EXPECT_TRUE(platform.desktop.copyData.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(platform.desktop.copyData.size(), 1u) << c.name;
        EXPECT_EQ(platform.desktop.copyData[0].target, running) << c.name;
        EXPECT_EQ(platform.desktop.copyData[0].bytes, InstanceMessageBytes(IC::INST_EDIT_GESTURES))
            << c.name;
    }
}

// A copy run as administrator, and a later start with the user's normal rights (from the Start
// menu, say): the system drops a message sent upwards unless the window lets it in.
TEST(Startup, AStartWithNormalRightsHandsOverToACopyRunAsAdministrator) {
    struct Case {
        const char* name;
        bool copyElevated;  // the running copy runs as administrator
        bool startElevated; // so does this start
        bool opened;        // the running copy's instance window was opened as the program does
        bool delivered;
    };
    const Case cases[] = {
        {"both normal", false, false, false, true},
        {"copy above, window opened", true, false, true, true},
        {"copy above, a window that lets nothing in", true, false, false, false},
        {"both as administrator", true, true, false, true},
        {"this start above the copy", false, true, false, true},
    };
    constexpr std::uint32_t kRunningPid = 8;
    for (const Case& c : cases) {
        fake::FakePlatform platform;
        platform.system.exePath = L"C:\\Tools\\Farrowglimmer.exe";
        platform.system.mutexes.insert(L"Farrowglimmer.exe");
        // The running window's pid is marked elevated to stand for a copy above this start.
        if (c.copyElevated) platform.system.elevatedProcesses.insert(kRunningPid);
        platform.system.elevated = c.startElevated;
        const HWindow running =
            platform.desktop.AddWindow(7, kRunningPid, false, kInstanceClassName);
        TFrmDummyInstance copy;
        // Opened is the step that lets messages from a lower start in. Without it, an elevated
        // copy rejects the send.
        if (c.opened) copy.Opened(running);

        // mark collects only the log lines written after this point.
        test::LogMark mark;
        EXPECT_FALSE(RunInstanceSteps({}, {})) << c.name << ": a second copy never runs";
        ASSERT_EQ(platform.desktop.copyData.size(), c.delivered ? 1u : 0u) << c.name;
        if (c.delivered) {
            EXPECT_EQ(platform.desktop.copyData[0].bytes,
                      InstanceMessageBytes(IC::INST_EDIT_GESTURES))
                << c.name;
            EXPECT_TRUE(mark.Messages().empty()) << c.name;
        } else {
            const std::vector<std::wstring> said = mark.Messages();
            ASSERT_EQ(said.size(), 1u) << c.name;
            // The failure is logged once and starts with the command's name, followed by the error
            // code in parentheses.
            EXPECT_EQ(said[0].rfind(L"The running copy did not take the command EDIT_GESTURES "
                                    L":(5)",
                                    0),
                      0u)
                << c.name << ": access denied";
        }
    }
}

// Unlike the command-line match, the received text is matched exactly: lowercase "edit" without a
// NUL, and even no bytes at all, fall back to CONFIG. Every message logs exactly one line.
TEST(InstanceMessage, EveryTextButEditGesturesAsksForTheConfiguration) {
    fake::FakePlatform platform;
    TFrmDummyInstance instance;
    struct Case {
        std::vector<std::uint8_t> bytes;
        IC expected;
        const wchar_t* logged;
    };
    const Case cases[] = {
        {InstanceMessageBytes(IC::INST_CONFIG), IC::INST_CONFIG, L"CONFIG"},
        {InstanceMessageBytes(IC::INST_EDIT_GESTURES), IC::INST_EDIT_GESTURES, L"EDIT_GESTURES"},
        {{'e', 0, 'd', 0, 'i', 0, 't', 0}, IC::INST_CONFIG, L"CONFIG"},
        {{}, IC::INST_CONFIG, L"CONFIG"},
    };
    for (const Case& c : cases) {
        test::LogMark mark;
        instance.GetDataMessage(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(instance.command, c.expected);
        EXPECT_EQ(mark.Messages(), std::vector<std::wstring>{
                                       std::wstring(L"Instance command received: ") + c.logged});
    }
}

TEST(InstanceMessage, ReadsNoFurtherThanTheGivenSize) {
    fake::FakePlatform platform;
    TFrmDummyInstance instance;
    // "EDIT_GESTURES" without its NUL, then bytes that must not be read.
    std::vector<std::uint8_t> bytes = InstanceMessageBytes(IC::INST_EDIT_GESTURES);
    // 26 bytes is exactly "EDIT_GESTURES" with no terminator; the 'X' and the NUL after it lie
    // beyond the given size.
    bytes.resize(26);
    bytes.insert(bytes.end(), {'X', 0, 0, 0});
    instance.GetDataMessage(bytes.data(), 26);
    EXPECT_EQ(instance.command, IC::INST_EDIT_GESTURES);
    // With 27 bytes, the odd last byte is dropped and the text still matches.
    instance.GetDataMessage(bytes.data(), 27); // odd: the last byte is no code unit
    EXPECT_EQ(instance.command, IC::INST_EDIT_GESTURES);
    // 30 bytes take in 'X' and stop at its NUL, giving "EDIT_GESTURESX", which falls back to
    // CONFIG.
    instance.GetDataMessage(bytes.data(), 30);
    EXPECT_EQ(instance.command, IC::INST_CONFIG);
}

TEST(InstanceMessage, ShownWindowIsBroughtToTheFront) {
    fake::FakePlatform platform;
    const HWindow config = platform.desktop.AddWindow(platform.desktop.ownThread, 1);
    platform.desktop.AddWindow(5, 6);
    // The foreign window was added last, so it is in front before the message arrives.
    platform.desktop.foreground = platform.desktop.zorder[0].handle;
    TFrmDummyInstance instance;
    int shown = 0;
    instance.showConfig = [&] {
        ++shown;
        return config;
    };
    const auto bytes = InstanceMessageBytes(IC::INST_CONFIG);
    instance.GetDataMessage(bytes.data(), bytes.size());
    EXPECT_EQ(shown, 1);
    // The window that showConfig returned is moved in front of the foreign one.
    EXPECT_EQ(platform.desktop.foreground, config);
}

TEST(InstanceMessage, ACommandThatComesBeforeItsWindowIsCarriedOutWhenTheCopyIsReady) {
    fake::FakePlatform platform;
    const HWindow edit = platform.desktop.AddWindow(platform.desktop.ownThread, 1);
    platform.desktop.AddWindow(5, 6);
    platform.desktop.foreground = platform.desktop.zorder[0].handle;
    TFrmDummyInstance instance;
    const auto bytes = InstanceMessageBytes(IC::INST_EDIT_GESTURES);
    instance.GetDataMessage(bytes.data(), bytes.size()); // the copy is still making its windows
    int shown = 0;
    // showEditGestures is set only after the message arrived, so the held command is looked up
    // when Ready runs, not when the message comes in.
    instance.showEditGestures = [&] {
        ++shown;
        return edit;
    };
    EXPECT_EQ(shown, 0);
    instance.Ready();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(platform.desktop.foreground, edit);
    // A second Ready finds nothing pending.
    instance.Ready();
    EXPECT_EQ(shown, 1) << "carried out once";
}

} // namespace
} // namespace fg
