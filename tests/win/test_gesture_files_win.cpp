// Gesture files on the real file system: the bytes a save writes, files in UTF-16,
// hostile files, saves the system refuses, and the scan's hand-over by a sent message.
#include "../unit/GestureFakes.h"
#include "../unit/LogLines.h"
#include "app/UnitMisc.h"
#include "gestures/UnitFrmGestures_win32.h"
#include "gestures/UnitGatherINIData.h"
#include "platform/Platform.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fg {
namespace {

// The whole file as raw bytes, one char per byte, so a test can compare exactly what a save wrote.
// The result of ReadAll is not checked, so a failed read gives whatever bytes holds.
std::string Bytes(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    Os().files->ReadAll(path, bytes);
    return std::string(bytes.begin(), bytes.end());
}

// Each file a test names through Use is deleted before the test and again in TearDown, together
// with its ".new" file.
class GestureFilesWin : public ::testing::Test {
  protected:
    void TearDown() override {
        for (const std::wstring& name : made) {
            // Deletion fails on a read-only file, so the attributes are reset first.
            SetFileAttributesW((GetDataPath() + name).c_str(), FILE_ATTRIBUTE_NORMAL);
            Os().files->Delete(GetDataPath() + name);
            Os().files->Delete(GetDataPath() + name + L".new");
        }
    }
    // Records the name for TearDown and starts the test without the file, then hands the name back
    // so a test can write `file = Use(...)`.
    std::wstring Use(const std::wstring& name) {
        made.push_back(name);
        Os().files->Delete(GetDataPath() + name);
        return name;
    }
    void WriteBytes(const std::wstring& name, const std::string& bytes) {
        std::wstring error;
        ASSERT_TRUE(Os().files->WriteAll(
            GetDataPath() + name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), error));
    }

    TGestureStore store;
    std::vector<std::wstring> made;
};

// The FF FE mark, then each character low byte first. For example, L'[' (0x5B) becomes 5B 00.
std::string Utf16WithMark(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (const wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Sections in the order a save writes them, with [Settings] last. Every character is ASCII, so the
// text narrowed char by char is the file's exact bytes.
constexpr const wchar_t* kExample = L"[03]\r\nActionType=Keystroke\r\nAction=010057CTRL+W\r\n"
                                    L"[A1]\r\nActionType=Run Program / File\r\n"
                                    L"Action=Farrowglimmer.exe|CONFIG\r\n"
                                    L"[Settings]\r\ncbDisableAll=0\r\n";

// A new file of ASCII values is plain text, as the system's routines write it, and one given a
// value beyond ASCII is UTF-16 with its mark; a file in the code page that holds every value is
// rewritten in the code page.
TEST_F(GestureFilesWin, TheExampleFileIsWrittenByteForByte) {
    const std::wstring file = Use(L"Gestures_fgwin.exe.ini");
    TGestureFile example;
    example.Set({L"03", L"Keystroke", L"010057CTRL+W"});
    example.Set({L"A1", L"Run Program / File", L"Farrowglimmer.exe|CONFIG"});
    store.SaveGestures(file, example);
    const std::wstring text = kExample;
    EXPECT_EQ(Bytes(GetDataPath() + file), std::string(text.begin(), text.end()));
    // A finished save leaves no ".new" file beside the file.
    EXPECT_FALSE(Os().files->Exists(GetDataPath() + file + L".new"));

    // A fresh store reads the file, so nothing kept from the save can answer.
    TGestureStore reread;
    const auto back = reread.LoadGestures(file, true);
    EXPECT_EQ(test::Bindings(*back), test::Bindings(example));

    // The same file with two single bytes beyond ASCII in the code page.
    const std::string latin = "[03]\r\nActionType=Keystroke\r\nAction=010057CTRL+W\r\n"
                              "[A1]\r\nActionType=Run Program / File\r\n"
                              "Action=Farrowglimmer.exe|\xE9t\xE9\r\n"
                              "[Settings]\r\ncbDisableAll=0\r\n";
    WriteBytes(file, latin);
    const auto inCodePage = reread.LoadGestures(file, true);
    EXPECT_EQ(inCodePage->FindGesture(L"A1")->action, L"Farrowglimmer.exe|\u00e9t\u00e9");
    // Saved again, the file keeps the code page and not UTF-16, and comes back byte for byte.
    reread.SaveGestures(file, *inCodePage);
    EXPECT_EQ(Bytes(GetDataPath() + file), latin);

    TGestureFile wide = example;
    // A character the code page cannot hold makes the save write UTF-16: FF FE, then '[' as 5B 00.
    wide.Set({L"A1", L"Run Program / File", L"\u8a18.exe"});
    store.SaveGestures(file, wide);
    EXPECT_EQ(Bytes(GetDataPath() + file).substr(0, 4), std::string("\xFF\xFE[\0", 4));
}

TEST_F(GestureFilesWin, AFileInUtf16KeepsEveryCharacterThroughASave) {
    const std::wstring file = Use(L"Gestures_fgutf16.exe.ini");
    const std::wstring action =
        L"C:\\Data\\\x30C4\x30FC\x30EB\\\x8A18\x9332.exe|\x65E5\x672C \x8A9E";
    // [Settings] comes first here, while the save at 876 puts it last, so the expected bytes
    // differ from the written ones in order only.
    WriteBytes(file, Utf16WithMark(L"[Settings]\r\ncbDisableAll=1\r\n"
                                   L"[03]\r\nActionType=Run Program / File\r\nAction=" +
                                   action + L"\r\n"));
    const auto read = store.LoadGestures(file, true);
    EXPECT_EQ(read->FindGesture(L"03")->action, action);
    // cbDisableAll=1 in the file sets disabled.
    EXPECT_TRUE(read->disabled);

    store.SaveGestures(file, *read);
    EXPECT_EQ(Bytes(GetDataPath() + file),
              Utf16WithMark(L"[03]\r\nActionType=Run Program / File\r\nAction=" + action +
                            L"\r\n[Settings]\r\ncbDisableAll=1\r\n"));
    TGestureStore reread;
    EXPECT_EQ(reread.LoadGestures(file, true)->FindGesture(L"03")->action, action);
}

TEST_F(GestureFilesWin, ValuesTheReaderWouldTrimOrUnquoteComeBackExactly) {
    const std::wstring file = Use(L"Gestures_fgquotes.exe.ini");
    // Quotes at both ends, spaces at both ends and single quotes are what an INI reader could
    // strip. Each must be written so that it reads back unchanged.
    const std::wstring actions[] = {L"\"C:\\My Apps\\x.exe\"|\"C:\\My Docs\\a b.txt\"", L" x.exe| ",
                                    L"'a'", L"\"C:\\My Apps\\x.exe\"|-q"};
    // Each name adds the digit opposite to its last one: "0", "01", "010", "0101". The four
    // gestures are distinct.
    std::wstring g = L"0";
    TGestureFile written;
    for (const std::wstring& a : actions) {
        written.Set({g, L"Run Program / File", a});
        g += g.back() == L'0' ? L'1' : L'0';
    }
    store.SaveGestures(file, written);
    TGestureStore reread;
    EXPECT_EQ(test::Bindings(*reread.LoadGestures(file, true)), test::Bindings(written));
}

TEST_F(GestureFilesWin, HostileFilesLoadWithoutHarm) {
    const std::wstring file = Use(L"Gestures_fghostile.exe.ini");
    std::string garbage;
    // Since 7919 is odd, i*7919+13 taken modulo 256 runs over every byte value once per 256 steps.
    // The 8192 bytes hold each value 32 times, the same on every run.
    for (int i = 0; i < 8192; ++i)
        garbage += static_cast<char>((i * 7919 + 13) % 256);
    const std::string longValue =
        "[0]\r\nActionType=Multiple Keystrokes\r\nAction=" + std::string(100000, 'v') + "\r\n";
    // Garbage followed by a section that has no Action, and then one value of 100000 characters.
    for (const std::string& bytes : {garbage + "\r\n[03]\r\nActionType=Keystroke\r\n", longValue}) {
        WriteBytes(file, bytes);
        const auto read = store.LoadGestures(file, true);
        // Whatever was read is saved and then read in a new store. The bindings must survive that
        // round trip unchanged.
        store.SaveGestures(file, *read);
        TGestureStore again;
        EXPECT_EQ(test::Bindings(*again.LoadGestures(file, true)), test::Bindings(*read));
    }
    // After the loop the file holds the long value, which comes back cut to 2047 characters.
    EXPECT_EQ(store.LoadGestures(file, true)->FindGesture(L"0")->action, std::wstring(2047, L'v'));
}

// Two refusals that hold for any user, root included: the file held open by another program
// that shares nothing (it can be neither replaced nor deleted), and a folder where the save's new
// file would go. Either way the old file stays as it was and the error names the file.
TEST_F(GestureFilesWin, ASaveTheSystemRefusesKeepsTheOldFile) {
    const std::wstring file = Use(L"Gestures_fgheld.exe.ini");
    const std::wstring path = GetDataPath() + file;
    TGestureFile bindings;
    bindings.Set({L"0", L"Macro", L""});
    store.SaveGestures(file, bindings);
    // The bytes of the good file, which every refused save must leave in place.
    const std::string old = Bytes(path);

    const std::function<void()> refusals[] = {
        [&] {
            // Share mode 0 lets no other open succeed while this handle lives.
            const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
            try {
                store.SaveGestures(file, bindings);
                ADD_FAILURE() << "a save over a file held without sharing succeeded";
            } catch (const TUserError& e) {
                EXPECT_EQ(e.Message(), L"Unable to write to " + path);
            }
            CloseHandle(held);
            // A save that fails leaves no ".new" file behind.
            EXPECT_FALSE(Os().files->Exists(path + L".new"));
        },
        [&] {
            // A folder at the ".new" path blocks the save's new file.
            ASSERT_TRUE(CreateDirectoryW((path + L".new").c_str(), nullptr));
            EXPECT_THROW(store.SaveGestures(file, bindings), TUserError);
            RemoveDirectoryW((path + L".new").c_str());
        },
    };
    // The bindings differ from the saved ones, so a save that went through would change the bytes
    // checked at 949.
    bindings.Set({L"1", L"Keystroke", L"000042B"});
    for (const auto& refuse : refusals) {
        refuse();
        EXPECT_EQ(Bytes(path), old);
    }
}

TEST(GestureScanWin, TheListsReachTheMainThreadByASentMessage) {
    struct ThreadView : IGesturesEditView {
        // Records the thread on which the editor last mirrored its state.
        void Mirror() override { thread = GetCurrentThreadId(); }
        bool IsShowing() override { return false; }
        void Show() override {}
        void Hide() override {}
        HWindow Handle() override { return 0; }
        bool Confirm(const std::wstring&) override { return false; }
        DWORD thread = 0;
    } view;
    TMainThreadWindow window;
    TGestureStore store;
    TFrmGesturesEdit edit(store, &view, {.mainThread = window.Caller()});

    test::LogMark mark;
    edit.tsSwitchChange(kProgramTab); // starts a scan; its lists come by a sent message
    // Anything tsSwitchChange mirrored on this thread directly is forgotten. Only the mirror that
    // follows the scan's lists is checked.
    view.thread = 0;
    const DWORD deadline = GetTickCount() + 20000;
    // A message sent from another thread is delivered only while this thread retrieves messages.
    // So the loop peeks, then waits up to 20 ms for input, until both log lines arrive or 20
    // seconds pass.
    while (mark.Messages().size() < 2 && GetTickCount() < deadline) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    const std::vector<std::wstring> lines = mark.Messages();
    ASSERT_EQ(lines.size(), 2u);
    // The INI count is logged before the program count.
    EXPECT_EQ(lines[0].rfind(L"[FGest] INI count ", 0), 0u);
    EXPECT_EQ(lines[1].rfind(L"[FGest] PROGS count ", 0), 0u);
    EXPECT_EQ(view.thread, GetCurrentThreadId());
    // The gathering must end before the test does, so it cannot run into the next test.
    EXPECT_TRUE(TGatherINIData::WaitUntilIdle(std::chrono::seconds(10)));
}

} // namespace
} // namespace fg
