// The right-button gate's native part against the real system.
#include "capture/UnitRightButtonGate_win32.h"
#include "platform/Platform.h"

#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstddef>

namespace fg {
namespace {

// How many threads of this process run at a priority.
std::size_t ThreadsAt(int priority) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    std::size_t count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId()) continue;
        HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID);
        if (!thread) continue;
        if (GetThreadPriority(thread) == priority) ++count;
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return count;
}

// Windows removes, without a word, a low-level hook that keeps it waiting past
// LowLevelHooksTimeout (LowLevelMouseProc, Remarks). The hook's thread only sleeps and compares:
// it runs above every thread of normal priority, so that a busy machine does not starve it.
TEST(GateHook, TheHooksThreadRunsAtTimeCriticalPriorityWhileTheHookIsIn) {
    const Platform& os = Os();
    const std::size_t before = ThreadsAt(THREAD_PRIORITY_TIME_CRITICAL);
    TRightButtonGateHook hook(*os.desktop, *os.input, [](HWindow) { return false; });
    hook.Logic().SetOn(true);
    EXPECT_EQ(ThreadsAt(THREAD_PRIORITY_TIME_CRITICAL), before + 1);
    hook.Logic().SetOn(false);
    EXPECT_EQ(ThreadsAt(THREAD_PRIORITY_TIME_CRITICAL), before) << "the thread ends with the hook";
}

} // namespace
} // namespace fg
