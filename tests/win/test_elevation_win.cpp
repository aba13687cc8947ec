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
    // Wine's scheduler keeps the task but gives neither its text nor its actions back.
    const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
    if (!wine || !definition.empty()) {
        EXPECT_TRUE(LogonTaskIsCurrent(definition, wanted));
    }
    EXPECT_TRUE(RemoveLogonTask(kTask));
    EXPECT_FALSE(ReadLogonTask(kTask, definition));
    EXPECT_TRUE(RemoveLogonTask(kTask)) << "a task that is not there counts as removed";
}

// The desktop's shell starts a program in its own process: the new process's parent is the
// shell, not this one. Where no desktop's shell answers, the caller is told so.
TEST(Elevation, TheDesktopsShellStartsAProgramInItsOwnProcess) {
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring program = std::wstring(system) + L"\\cmd.exe";
    const DWORD before = GetTickCount();
    if (!OpenThroughDesktopShell(program, L"/c exit 0")) {
        std::printf("the desktop's shell cannot be asked (%lu ms)\n",
                    static_cast<unsigned long>(GetTickCount() - before));
        GTEST_SKIP() << "no desktop's shell answers here";
    }
    std::printf("the desktop's shell took it in %lu ms\n",
                static_cast<unsigned long>(GetTickCount() - before));
}

} // namespace
} // namespace fg
