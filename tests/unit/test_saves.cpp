// Saving the program's files: a power cut at any moment leaves the old file or the new one whole,
// the file keeps what the user set on it, and a file another program holds for a moment is waited
// for. Every save path is tried: the lists, the settings, the paste list and the gesture files.
#include "actions/UnitPaste.h"
#include "app/UnitExeList.h"
#include "app/UnitFrmDebug.h"
#include "app/UnitMisc.h"
#include "app/UnitProfileText.h"
#include "app/UnitSaveFile.h"
#include "fakes/FakePlatform.h"
#include "gestures/UnitGestureStore.h"
#include "platform/Errors.h"
#include "unit/LogLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fg {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Ascii(const std::string& s) {
    return {s.begin(), s.end()};
}

// One way the program saves a file: the file, what it held before, and the save itself (false
// when it reported a failure, by its answer, an error or a line in the log).
struct Saver {
    const char* what;
    std::wstring name;
    Bytes old;
    std::function<bool()> save;
};

bool ThrowsNot(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const TUserError&) {
        return false;
    }
}

std::vector<Saver> Savers() {
    return {
        {"a program list", L"disabled.ini", Ascii("a.exe=1\r\n"),
         [] {
             TExeList list(GetDataPath() + L"disabled.ini");
             list.Load();
             list.Toggle(L"b.exe");
             return list.Save();
         }},
        {"the settings", L"defaults.ini", Ascii("[init]\r\nWelcomeShown=0\r\n"),
         [] {
             TProfile settings;
             const std::wstring path = GetDataPath() + L"defaults.ini";
             if (!LoadProfile(*Os().files, path, settings)) return false;
             settings.Write(L"init", L"WelcomeShown", L"1");
             return SaveProfile(*Os().files, path, settings);
         }},
        {"the paste list", L"exepaste.ini", Ascii("notepad.exe=2\r\n"),
         [] {
             test::LogMark log;
             {
                 TPaste paste;
                 paste.AssignPaste(L"word.exe", PASTE_CLIPBOARD);
             }
             // The list is saved as the program ends: a failure only reaches the log.
             for (const std::wstring& m : log.Messages())
                 if (m.find(L"Unable to write") != std::wstring::npos) return false;
             return true;
         }},
        {"a gesture file", L"Gestures_x.exe.ini",
         Ascii("[03]\r\nActionType=Keystroke\r\nAction=000041A\r\n"),
         [] {
             TGestureStore store;
             TGestureFile edited = *store.LoadGestures(L"Gestures_x.exe.ini", false);
             edited.Set({L"1", L"Keystroke", L"000042B"});
             return ThrowsNot([&] { store.SaveGestures(L"Gestures_x.exe.ini", edited); });
         }},
    };
}

// What each save writes when nothing goes wrong, and how many writing steps it takes.
struct Outcome {
    Bytes bytes;
    int steps = 0;
};

Outcome CleanSave(const Saver& s) {
    fake::FakePlatform os;
    const std::wstring path = GetDataPath() + s.name;
    os.files.files[path] = s.old;
    EXPECT_TRUE(s.save()) << s.what;
    return {os.files.files[path], os.files.writingSteps};
}

TEST(Saves, APowerCutAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
    for (const Saver& s : Savers()) {
        const Outcome clean = CleanSave(s);
        ASSERT_NE(clean.bytes, s.old) << s.what;
        // The last round lets the save finish and cuts the power right after it: what the user
        // was told is saved must still be there.
        for (int cut = 0; cut <= clean.steps; ++cut) {
            fake::FakePlatform os;
            const std::wstring path = GetDataPath() + s.name;
            os.files.files[path] = s.old; // on the disk for long
            os.files.stepsBeforePowerCut = cut;
            s.save();
            if (!os.files.powerOff) os.files.PowerCut();
            ASSERT_TRUE(os.files.files.count(path)) << s.what << ", cut at step " << cut;
            const Bytes& after = os.files.files[path];
            EXPECT_TRUE(after == s.old || after == clean.bytes)
                << s.what << ", cut at step " << cut << ": " << after.size() << " bytes left";
            if (cut == clean.steps) EXPECT_EQ(after, clean.bytes) << s.what << ": a finished save";
        }
    }
}

TEST(Saves, TheFileKeepsItsAttributesAndStreams) {
    for (const Saver& s : Savers()) {
        fake::FakePlatform os;
        const std::wstring path = GetDataPath() + s.name;
        os.files.files[path] = s.old;
        os.files.attributes[path] = fake::FakeFileSystem::kHidden;
        os.files.streams[path][L"Zone.Identifier"] = Ascii("[ZoneTransfer]\r\nZoneId=3\r\n");
        EXPECT_TRUE(s.save()) << s.what;
        EXPECT_NE(os.files.files[path], s.old) << s.what;
        EXPECT_EQ(os.files.attributes[path], fake::FakeFileSystem::kHidden) << s.what;
        EXPECT_EQ(os.files.streams[path][L"Zone.Identifier"],
                  Ascii("[ZoneTransfer]\r\nZoneId=3\r\n"))
            << s.what;
    }
}

// The user made the file read-only: the save says it cannot write, at once, and leaves the file
// and its attribute as they were.
TEST(Saves, AReadOnlyFileIsLeftAsItIsAndTheSaveFailsAtOnce) {
    for (const Saver& s : Savers()) {
        fake::FakePlatform os;
        const std::wstring path = GetDataPath() + s.name;
        os.files.files[path] = s.old;
        os.files.attributes[path] = fake::FakeFileSystem::kReadOnly;
        EXPECT_FALSE(s.save()) << s.what;
        EXPECT_EQ(os.files.files[path], s.old) << s.what;
        EXPECT_EQ(os.files.attributes[path], fake::FakeFileSystem::kReadOnly) << s.what;
        EXPECT_EQ(os.files.files.size(), 1u) << s.what << ": the new file is removed";
        EXPECT_EQ(os.clock.slept, 0u) << s.what << ": nothing to wait for";
    }
}

// A virus scanner or a sync client opens the file just as it is saved.
TEST(Saves, AFileHeldOpenForAMomentIsWaitedForAndOneHeldLongerIsLeftAlone) {
    const struct {
        std::uint32_t heldMs;
        bool saved;
    } cases[] = {{300, true}, {1900, true}, {kBusySaveWaitMs + 500, false}};
    for (const Saver& s : Savers()) {
        for (const auto& c : cases) {
            fake::FakePlatform os;
            const std::wstring path = GetDataPath() + s.name;
            os.files.files[path] = s.old;
            const std::uint32_t start = os.clock.now;
            os.files.HoldOpen(path, c.heldMs);
            EXPECT_EQ(s.save(), c.saved) << s.what << ", held " << c.heldMs << " ms";
            const std::uint32_t waited = os.clock.now - start;
            if (c.saved) {
                EXPECT_NE(os.files.files[path], s.old) << s.what;
                EXPECT_GE(waited, c.heldMs) << s.what;
            } else {
                EXPECT_EQ(os.files.files[path], s.old) << s.what;
                EXPECT_GE(waited, kBusySaveWaitMs) << s.what;
                EXPECT_LT(waited, kBusySaveWaitMs + 100) << s.what << ": a brief wait only";
            }
            EXPECT_EQ(os.files.files.size(), 1u) << s.what << ": the new file is removed";
        }
    }
}

// The fake's own rules, as the system's routines have them.
TEST(FakeFileSystem, ARenameCarriesTheFileAReplaceKeepsTheOldOnesAndAPowerCutDropsTheCache) {
    fake::FakePlatform os;
    fake::FakeFileSystem& fs = os.files;
    std::wstring error;
    fs.files[L"C:\\old"] = Ascii("old");
    fs.attributes[L"C:\\old"] = fake::FakeFileSystem::kHidden;
    fs.streams[L"C:\\old"][L"s"] = Ascii("kept");
    ASSERT_TRUE(fs.WriteAll(L"C:\\new", Ascii("new"), error));
    EXPECT_FALSE(fs.Move(L"C:\\new", L"C:\\old")) << "a rename never overwrites";
    EXPECT_FALSE(fs.WriteAll(L"C:\\old", Ascii("x"), error)) << "CREATE_ALWAYS on a hidden file";
    EXPECT_TRUE(fs.Move(L"C:\\new", L"C:\\moved"));
    EXPECT_FALSE(fs.attributes.count(L"C:\\moved"));
    EXPECT_EQ(fs.Replace(L"C:\\moved", L"C:\\old", error), IFileSystem::ReplaceResult::Replaced);
    EXPECT_EQ(fs.files[L"C:\\old"], Ascii("new"));
    EXPECT_EQ(fs.attributes[L"C:\\old"], fake::FakeFileSystem::kHidden);
    EXPECT_EQ(fs.streams[L"C:\\old"][L"s"], Ascii("kept"));

    fs.HoldOpen(L"C:\\old", 100);
    Bytes read;
    EXPECT_TRUE(fs.ReadAll(L"C:\\old", read)) << "the holder shares reading";
    EXPECT_FALSE(fs.Delete(L"C:\\old"));
    os.clock.Advance(100);
    fs.attributes[L"C:\\old"] = fake::FakeFileSystem::kReadOnly;
    EXPECT_FALSE(fs.Delete(L"C:\\old"));
    EXPECT_TRUE(fs.Move(L"C:\\old", L"C:\\renamed")) << "a read-only file can be renamed";

    ASSERT_TRUE(fs.WriteAll(L"C:\\a", Ascii("a"), error));
    ASSERT_TRUE(fs.WriteAll(L"C:\\b", Ascii("b"), error));
    ASSERT_TRUE(fs.Flush(L"C:\\a"));
    fs.PowerCut();
    EXPECT_EQ(fs.files[L"C:\\a"], Ascii("a"));
    EXPECT_EQ(fs.files[L"C:\\b"], Bytes{}) << "its name was journaled, its data were not";
    EXPECT_FALSE(fs.WriteAll(L"C:\\c", Ascii("c"), error)) << "nothing is written without power";
}

} // namespace
} // namespace fg
