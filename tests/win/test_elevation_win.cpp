// Rights under the real system: this process's elevation, the reach of another process, and the
// Task Scheduler's logon task made, read and removed.
#include "app/UnitLogonTask.h"
#include "platform/win32/Elevation.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace fg {
namespace {

constexpr const wchar_t* kTask = L"Farrowglimmer win test";

TEST(Elevation, OwnProcessIsNeverOutOfReachAndANonProcessCannotBeTold) {
    EXPECT_FALSE(OutOfReach(GetCurrentProcessId()));
    EXPECT_FALSE(OutOfReach(0xFFFFFFF0u));
    std::printf("this process runs %s\n", ProcessElevated() ? "elevated" : "not elevated");
}

TEST(Elevation, TheLogonTaskIsMadeReadAndRemoved) {
    RemoveLogonTask(kTask);
    std::wstring definition;
    EXPECT_FALSE(ReadLogonTask(kTask, definition));
    const std::wstring wanted = L"\"C:\\Tools\\Farrowglimmer.exe\"";
    const std::wstring sid = ProcessUserSid();
    EXPECT_EQ(sid.rfind(L"S-1-", 0), 0u) << "the user's security identifier as text";
    if (!WriteLogonTask(kTask, LogonTaskDefinition(wanted, sid))) {
        // A process without administrator rights may not make a task with the highest rights.
        EXPECT_FALSE(ProcessElevated()) << "the scheduler refused an elevated process";
        GTEST_SKIP() << "the scheduler refused the task (not elevated)";
    }
    ASSERT_TRUE(ReadLogonTask(kTask, definition));
    // The scheduler keeps the task's normal priority. Wine's gives the text back without its
    // triggers and its program, so there the task cannot be recognised as current.
    EXPECT_EQ(TaskElement(definition, L"Priority"), L"4");
    const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
    if (!wine || !TaskElement(definition, L"Command").empty()) {
        EXPECT_TRUE(LogonTaskIsCurrent(definition, wanted));
    }
    EXPECT_TRUE(RemoveLogonTask(kTask));
    EXPECT_FALSE(ReadLogonTask(kTask, definition));
    EXPECT_TRUE(RemoveLogonTask(kTask)) << "a task that is not there counts as removed";
}

// The desktop's shell starts a program (in its own process), which here leaves a file behind.
// Where no desktop's shell answers, the caller is told so.
TEST(Elevation, TheDesktopsShellStartsAProgram) {
    std::printf("the desktop's shell runs %s\n", DesktopShellBelow() > 0    ? "with fewer rights"
                                                 : DesktopShellBelow() == 0 ? "with the same rights"
                                                                            : "nowhere");
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring left = std::wstring(folder) + L"fg-desktop-shell.txt";
    DeleteFileW(left.c_str());
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    const DWORD before = GetTickCount();
    if (!OpenThroughDesktopShell(std::wstring(system) + L"\\cmd.exe",
                                 L"/c echo x> \"" + left + L"\"")) {
        GTEST_SKIP() << "no desktop's shell answers here";
    }
    std::printf("the desktop's shell took it in %lu ms\n",
                static_cast<unsigned long>(GetTickCount() - before));
    bool there = false;
    for (const DWORD deadline = GetTickCount() + 10000;
         !there && static_cast<LONG>(GetTickCount() - deadline) < 0; Sleep(50))
        there = GetFileAttributesW(left.c_str()) != INVALID_FILE_ATTRIBUTES;
    EXPECT_TRUE(there) << "the program the shell was given never ran";
    DeleteFileW(left.c_str());
}

} // namespace
} // namespace fg
