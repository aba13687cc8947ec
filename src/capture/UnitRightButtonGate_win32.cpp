#include "capture/UnitRightButtonGate_win32.h"

#include "app/UnitFrmDebug.h"
#include "platform/win32/PreciseTime.h"

#include <atomic>
#include <cstdint>
#include <cwchar>
#include <utility>
#include <vector>

namespace fg {

namespace {

// Messages of the hook's thread; it has no window and runs no modal loop, so thread messages
// cannot be lost.
constexpr UINT kWake = WM_APP + 1;      // events to send are waiting
constexpr UINT kReinstall = WM_APP + 2; // the system removed the hook: install it again

constexpr SIZE_T kHookStackBytes = 256 * 1024;
// What the hook's thread keeps of its stack below the frame that runs its loop.
constexpr std::uintptr_t kStackKept = 64 * 1024;

std::atomic<TRightButtonGateHook*> current{nullptr};
std::atomic<bool> hookFailed{false};

// Wine gives every thread a stack of at least 1 MB, whatever it asks for, and almost all of it is
// resident from the thread's start (964 kB of this one, measured), while the hook's work needs a
// few kB. The pages below the loop's frame, less a margin, hold nothing: the system may drop them
// (MEM_RESET; Wine gives them back to Linux). On Windows only the pages a thread touched are
// committed: there it gives back little.
void GiveBackUnusedStack() {
    MEMORY_BASIC_INFORMATION frame{};
    if (!VirtualQuery(&frame, &frame, sizeof frame)) return;
    // The stack's limit: its first committed page that is no guard, above the part that is only
    // reserved (Windows) or the guard pages (Wine).
    auto* limit = static_cast<char*>(frame.AllocationBase);
    MEMORY_BASIC_INFORMATION run{};
    while (VirtualQuery(limit, &run, sizeof run) && run.AllocationBase == frame.AllocationBase) {
        if (run.State == MEM_COMMIT && !(run.Protect & (PAGE_GUARD | PAGE_NOACCESS))) break;
        limit = static_cast<char*>(run.BaseAddress) + run.RegionSize;
    }
    const auto from = reinterpret_cast<std::uintptr_t>(limit);
    const auto here = reinterpret_cast<std::uintptr_t>(&frame);
    if (here <= from + kStackKept) return;
    const std::uintptr_t end = (here - kStackKept) & ~std::uintptr_t{0xFFF};
    if (end > from) VirtualAlloc(limit, end - from, MEM_RESET, PAGE_READWRITE);
}

HHOOK InstallHook(HOOKPROC proc) {
    HHOOK h = SetWindowsHookExW(WH_MOUSE_LL, proc, GetModuleHandleW(nullptr), 0);
    hookFailed = h == nullptr;
    return h;
}

// The hook names the secondary button's messages right-button ones, whichever physical button it
// is; a side button's carry which one in the high word of mouseData.
TGateEvent::Kind KindOf(WPARAM message, DWORD mouseData, TGestureButton button) {
    if (message == WM_MOUSEMOVE) return TGateEvent::Move;
    if (message == WM_MOUSEWHEEL) return TGateEvent::Wheel;
    bool down = false;
    switch (button) {
    case TGestureButton::Right:
        if (message != WM_RBUTTONDOWN && message != WM_RBUTTONUP) return TGateEvent::Other;
        down = message == WM_RBUTTONDOWN;
        break;
    case TGestureButton::Middle:
        if (message != WM_MBUTTONDOWN && message != WM_MBUTTONUP) return TGateEvent::Other;
        down = message == WM_MBUTTONDOWN;
        break;
    case TGestureButton::X1:
    case TGestureButton::X2: {
        const WORD which = button == TGestureButton::X1 ? XBUTTON1 : XBUTTON2;
        if ((message != WM_XBUTTONDOWN && message != WM_XBUTTONUP) || HIWORD(mouseData) != which)
            return TGateEvent::Other;
        down = message == WM_XBUTTONDOWN;
        break;
    }
    }
    return down ? TGateEvent::RightDown : TGateEvent::RightUp;
}

// The synthesized event of a press or release of the button handed on.
void FillReplay(INPUT& in, const TGateReplay& r, bool swapped) {
    in.type = INPUT_MOUSE;
    in.mi.dwExtraInfo = TRightButtonGateHook::kMark;
    switch (r.button) {
    case TGestureButton::Right:
        // Synthesized events name physical buttons, which the system then swaps like the hand's:
        // the click handed on must arrive as the secondary button's again.
        if (swapped)
            in.mi.dwFlags = r.down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        else
            in.mi.dwFlags = r.down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
        return;
    case TGestureButton::Middle:
        in.mi.dwFlags = r.down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
        return;
    case TGestureButton::X1:
    case TGestureButton::X2:
        in.mi.dwFlags = r.down ? MOUSEEVENTF_XDOWN : MOUSEEVENTF_XUP;
        in.mi.mouseData = r.button == TGestureButton::X1 ? XBUTTON1 : XBUTTON2;
        return;
    }
}

} // namespace

TRightButtonGateHook::TRightButtonGateHook(IDesktop& desktop, IInput& input,
                                           std::function<bool(HWindow)> leaveAlone)
    : logic(std::make_unique<TRightButtonGate>(TRightButtonGate::OnPlatform(
          desktop, input, std::move(leaveAlone), [this](bool on) { Install(on); },
          [this] { PostThreadMessageW(threadId, kWake, 0, 0); }))) {
    current = this;
}

TRightButtonGateHook::~TRightButtonGateHook() {
    Install(false);
    current = nullptr;
}

void TRightButtonGateHook::Install(bool on) {
    if (on && installed) {
        PostThreadMessageW(threadId, kReinstall, 0, 0);
        return;
    }
    if (on) {
        started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        // The thread only records, decides and sends: a small stack is plenty, and it keeps the
        // gate's cost in address space and committed memory low (the exe's default is 2 MB).
        thread = CreateThread(nullptr, kHookStackBytes, &ThreadStart, this,
                              STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
        // The system removes, without a word, a hook that keeps it waiting past
        // LowLevelHooksTimeout, and every mouse event of the desktop waits for it meanwhile. The
        // thread sleeps but for the few comparisons of each event: above every other thread of
        // its priority class, a busy machine (or a copy started below normal priority) still
        // gets its answer at once.
        if (thread) SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL);
        if (thread) WaitForSingleObject(started, INFINITE);
        CloseHandle(started);
        started = nullptr;
        if (!thread) {
            AppendLog(L"[Gate] the hook's thread could not be started", true);
            return;
        }
        installed = true;
        if (hookFailed) AppendLog(L"[Gate] the mouse hook could not be installed", true);
        return;
    }
    if (!installed) return;
    PostThreadMessageW(threadId, WM_QUIT, 0, 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    thread = nullptr;
    installed = false;
}

DWORD WINAPI TRightButtonGateHook::ThreadStart(LPVOID self) {
    static_cast<TRightButtonGateHook*>(self)->Run();
    return 0;
}

void TRightButtonGateHook::Run() {
    threadId = GetCurrentThreadId();
    MSG m;
    PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue, before anyone posts
    HHOOK hook = InstallHook(&MouseProc);
    SetEvent(started);
    GiveBackUnusedStack();
    for (;;) {
        DWORD timeout = INFINITE;
        std::uint32_t at = 0;
        if (logic->Deadline(at)) {
            const std::uint32_t now = GetTickCount();
            timeout = static_cast<std::int32_t>(at - now) > 0 ? at - now : 0;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        // The hook's calls arrive as sent messages, handled inside PeekMessage.
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                if (hook) UnhookWindowsHookEx(hook);
                Send(logic->TakeReplays()); // a press held back when the gate went off
                return;
            }
            if (m.message == kReinstall) {
                if (hook) UnhookWindowsHookEx(hook);
                hook = InstallHook(&MouseProc);
            }
        }
        logic->Tick(GetTickCount());
        Send(logic->TakeReplays());
    }
}

void TRightButtonGateHook::Send(const std::vector<TGateReplay>& replays) {
    if (replays.empty()) return;
    // Where the press happened: the hand may have wandered a few pixels inside the start box. The
    // cursor is put there before the events go, since they take the cursor's place as it is when
    // the system handles them.
    POINT now{};
    GetCursorPos(&now);
    const TPoint at = replays.front().at;
    if (now.x != at.x || now.y != at.y) SetCursorPos(at.x, at.y);
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    std::vector<INPUT> inputs;
    for (const TGateReplay& r : replays) {
        INPUT in{};
        FillReplay(in, r, swapped);
        inputs.push_back(in);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (releaseMs != 0) {
        // The counter is the same in every process: a test compares it with the program that
        // gets the click.
        wchar_t text[96];
        swprintf(text, 96, L"click sent: released at %.3f ms, sent at %.3f ms", releaseMs,
                 PreciseCounterMs());
        logic->Say(text);
        releaseMs = 0;
    }
}

LRESULT CALLBACK TRightButtonGateHook::MouseProc(int code, WPARAM wParam, LPARAM lParam) {
    TRightButtonGateHook* self = current;
    if (code == HC_ACTION && self) {
        const auto& info = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        const TGateEvent e{
            .kind = KindOf(wParam, info.mouseData, self->logic->Button()),
            .at = {info.pt.x, info.pt.y},
            .injected = (info.flags & LLMHF_INJECTED) != 0 || info.dwExtraInfo == kMark,
            .wheelDelta = wParam == WM_MOUSEWHEEL ? static_cast<short>(HIWORD(info.mouseData)) : 0};
        const double at = PreciseCounterMs();
        const bool keep = self->logic->Decide(e, GetTickCount());
        if (self->logic->HasReplays()) {
            if (e.kind == TGateEvent::RightUp) self->releaseMs = at;
            PostThreadMessageW(GetCurrentThreadId(), kWake, 0, 0);
        }
        if (keep) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace fg
