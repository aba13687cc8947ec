// Rights under the real system: this process's elevation, the reach of another process, and the
// Task Scheduler's logon task made, read and removed.
#include "platform/win32/Elevation.h"

#include <windows.h>

#include <gtest/gtest.h>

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
    std::wstring command;
    EXPECT_FALSE(ReadLogonTask(kTask, command));
    const std::wstring wanted = L"\"C:\\Tools\\Farrowglimmer.exe\"";
    if (!WriteLogonTask(kTask, wanted)) {
        // A process without administrator rights may not make a task with the highest rights.
        EXPECT_FALSE(ProcessElevated()) << "the scheduler refused an elevated process";
        GTEST_SKIP() << "the scheduler refused the task (not elevated)";
    }
    ASSERT_TRUE(ReadLogonTask(kTask, command));
    // Wine's scheduler keeps the task but gives neither its text nor its actions back.
    const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
    if (!wine || !command.empty()) {
        EXPECT_EQ(command, wanted);
    }
    EXPECT_TRUE(RemoveLogonTask(kTask));
    EXPECT_FALSE(ReadLogonTask(kTask, command));
    EXPECT_TRUE(RemoveLogonTask(kTask)) << "a task that is not there counts as removed";
}

} // namespace
} // namespace fg
