// Saving through the real file routines: the replaced file keeps what the user set on it, a
// read-only file is refused, and a file another process holds open is waited for, then refused.
#include "app/UnitMisc.h"
#include "app/UnitSaveFile.h"
#include "platform/Platform.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace fg {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Whether the file holds a named stream, as the system lists a file's streams.
bool HasStream(const std::wstring& path, const std::wstring& name) {
    // FindFirstStreamW fills data with the first stream itself, so the do-while checks that entry
    // before asking for the next. If the listing cannot start, for example on a missing file or a
    // file system without streams, the answer is false.
    WIN32_FIND_STREAM_DATA data;
    HANDLE find = FindFirstStreamW(path.c_str(), FindStreamInfoStandard, &data, 0);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool found = false;
    // The name must match exactly in the listing's ":name:$DATA" form, which is the form callers
    // pass.
    do
        found = found || name == data.cStreamName;
    while (FindNextStreamW(find, &data));
    // The early return above never holds a handle, so only a successful listing reaches this
    // close.
    FindClose(find);
    return found;
}

class WinSaves : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    void Clean() {
        // The attributes are reset first because a read-only file, which one test leaves behind,
        // cannot be deleted.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
        // Failed deletes are ignored, since the file is usually absent.
        DeleteFileW((path + L".new").c_str());
        DeleteFileW((path + L":Zone.Identifier").c_str()); // a file of its own under Wine
    }
    // The three bytes "old" are written through the program's own routines, giving each
    // replacement test its starting file.
    void Old() {
        std::wstring error;
        ASSERT_TRUE(Os().files->WriteAll(path, {'o', 'l', 'd'}, error)) << ToUtf8(error);
    }
    // A failed read is recorded, and the empty bytes are still returned so the comparison that
    // follows shows the difference.
    Bytes Read() {
        Bytes bytes;
        EXPECT_TRUE(Os().files->ReadAll(path, bytes));
        return bytes;
    }
    // The names in the data folder: a save leaves nothing beside the file.
    static std::vector<std::wstring> Folder() {
        std::vector<std::wstring> names;
        for (const auto& f : Os().files->FindFiles(GetDataPath(), L"*"))
            names.push_back(f.name);
        // Sorting lets two listings compare equal whatever order FindFiles returns them in.
        std::sort(names.begin(), names.end());
        return names;
    }
    bool Save(std::wstring& error) {
        // It always writes "new", the same bytes as fresh.
        return SaveFileWhole(*Os().files, path, {'n', 'e', 'w'}, error);
    }
    // Each wide character is copied into one char.
    static std::string ToUtf8(const std::wstring& w) { return std::string(w.begin(), w.end()); }

    const std::wstring path = GetDataPath() + L"SavesWinTest.ini";
    const Bytes fresh{'n', 'e', 'w'};
};

TEST_F(WinSaves, AFirstSaveAndALaterOneLeaveOnlyTheFile) {
    std::wstring error;
    ASSERT_TRUE(Save(error)) << ToUtf8(error);
    // The snapshot is taken between the first and second save, so anything the second save leaves
    // behind, such as a ".new" file, shows up as a difference.
    const auto before = Folder();
    ASSERT_TRUE(Save(error)) << ToUtf8(error);
    EXPECT_EQ(Read(), fresh);
    EXPECT_EQ(Folder(), before);
}

TEST_F(WinSaves, TheReplacedFileKeepsItsHiddenAttribute) {
    Old();
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    // The check reads the attribute back, since a file system may accept the call and still not
    // keep it.
    if (!(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN))
        GTEST_SKIP() << "this file system keeps no hidden attribute";
    std::wstring error;
    ASSERT_TRUE(Save(error)) << ToUtf8(error);
    EXPECT_EQ(Read(), fresh);
    EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(WinSaves, TheReplacedFileKeepsItsAlternateStream) {
    Old();
    const std::wstring stream = path + L":Zone.Identifier";
    // Opening "file:stream" makes a named stream where the file system supports them; elsewhere it
    // may fail or create a separate file, and both cases end in a skip.
    HANDLE h = CreateFileW(stream.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "no alternate data stream can be made here (error " << GetLastError()
                     << ")";
    DWORD written = 0;
    // 14 is the length of "[ZoneTransfer]" without its terminator.
    WriteFile(h, "[ZoneTransfer]", 14, &written, nullptr);
    CloseHandle(h);
    // The stream listing is checked rather than the create's result, because the create can
    // succeed by making a plain file instead.
    if (!HasStream(path, L":Zone.Identifier:$DATA"))
        GTEST_SKIP() << "the file system keeps no alternate data streams: Wine made a file of its "
                        "own named \"SavesWinTest.ini:Zone.Identifier\" instead";
    std::wstring error;
    ASSERT_TRUE(Save(error)) << ToUtf8(error);
    EXPECT_EQ(Read(), fresh);
    // Reading the stream back shows the save kept its contents, not only its name.
    h = CreateFileW(stream.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                    nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << "the stream is gone";
    char buf[32] = {};
    DWORD read = 0;
    ReadFile(h, buf, sizeof buf, &read, nullptr);
    CloseHandle(h);
    EXPECT_EQ(std::string(buf, read), "[ZoneTransfer]");
    EXPECT_TRUE(HasStream(path, L":Zone.Identifier:$DATA"));
}

TEST_F(WinSaves, AReadOnlyFileIsRefusedAtOnceAndStaysReadOnly) {
    Old();
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    std::wstring error;
    const DWORD start = GetTickCount();
    EXPECT_FALSE(Save(error));
    // A read-only file gives the save nothing to wait out, so the refusal must come in well under
    // the busy wait.
    EXPECT_LT(GetTickCount() - start, kBusySaveWaitMs / 2) << "nothing to wait for";
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read(), (Bytes{'o', 'l', 'd'}));
    EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY);
    // The refused save must not leave its temporary file behind.
    EXPECT_FALSE(Os().files->Exists(path + L".new"));
}

// As a virus scanner or a sync client does: open for reading, shared for reading only.
HANDLE HoldOpen(const std::wstring& path) {
    // Sharing for reading only makes any other open for writing or deleting fail while this handle
    // lives.
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST_F(WinSaves, AFileHeldOpenForAMomentIsWaitedFor) {
    Old();
    const auto before = Folder();
    HANDLE h = HoldOpen(path);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The handle is closed 400 ms into the save. The 350 ms lower bound on the wait leaves room
    // for GetTickCount's coarse steps.
    std::thread release([h] {
        Sleep(400);
        CloseHandle(h);
    });
    std::wstring error;
    const DWORD start = GetTickCount();
    const bool saved = Save(error);
    const DWORD waited = GetTickCount() - start;
    // A std::thread that is still joinable when it is destroyed ends the program, so the thread is
    // joined before any check runs.
    release.join();
    EXPECT_TRUE(saved) << ToUtf8(error);
    EXPECT_GE(waited, 350u);
    EXPECT_EQ(Read(), fresh);
    EXPECT_EQ(Folder(), before) << "nothing is left beside the file";
}

// The handle stays open through the whole save, so the save uses its full wait before it refuses,
// at most 50 ms early and at most 1.5 s late.
TEST_F(WinSaves, AFileHeldOpenLongerIsRefusedAfterABriefWait) {
    Old();
    const auto before = Folder();
    HANDLE h = HoldOpen(path);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::wstring error;
    const DWORD start = GetTickCount();
    const bool saved = Save(error);
    const DWORD waited = GetTickCount() - start;
    // The handle is closed only after the time is taken, so closing it is not counted in the wait.
    CloseHandle(h);
    EXPECT_FALSE(saved);
    EXPECT_GE(waited, kBusySaveWaitMs - 50);
    EXPECT_LT(waited, kBusySaveWaitMs + 1500);
    EXPECT_EQ(Read(), (Bytes{'o', 'l', 'd'}));
    EXPECT_FALSE(Os().files->Exists(path + L".new"));
    EXPECT_EQ(Folder(), before) << "nothing is left beside the file";
}

} // namespace
} // namespace fg
