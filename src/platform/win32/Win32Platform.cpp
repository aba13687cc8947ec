/*
 * Implements the portable platform interfaces on Win32: a clock whose timers run on a hidden
 * message-only window, window and monitor queries with a clipboard and message loop, keyboard and
 * mouse state with synthesized input, system services, and file operations with a careful
 * replace-on-save. Each class is a thin adapter that turns HWindow, TPoint and TRect values into
 * Win32 handles and structures and back. Rights, logon tasks and the desktop's shell are passed on
 * to the functions of Elevation.h. InstallWin32Platform creates one static instance of each class
 * and hands their addresses to InstallPlatform, so every service lives for the whole process.
 */
#include "platform/win32/Win32Platform.h"

#include "platform/win32/Elevation.h"
#include "platform/win32/Window.h"

#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>
#include <winver.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/win32/Dpi.h"
#include "platform/win32/Menus.h"
#include "platform/win32/PreciseTime.h"
#include "platform/win32/Tally.h"
#include "platform/win32/Window.h"

namespace fg {

namespace {

// The instance mutex, held for the life of the process and never closed: the system drops it.
HANDLE instanceMutex = nullptr;

// Relative to HKEY_CURRENT_USER; RunValue, SetRunValue and DeleteRunValue all address this one
// key.
constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// HWindow and HWND carry the same bits, so a null window maps to zero and back unchanged.
HWindow ToHandle(HWND h) {
    return reinterpret_cast<HWindow>(h);
}
HWND ToHwnd(HWindow h) {
    return reinterpret_cast<HWND>(h);
}

// Timers live on a hidden message-only window; their handlers run under the top-level error
// handler.
class TimerWindow {
  public:
    // Ids start at 1 and only grow, so 0 is never a timer id and a removed timer's id is not
    // handed out again. The handler is stored, but no system timer runs until Set enables it.
    UINT_PTR Add(std::function<void()> onTimer) {
        handlers[++lastId] = std::move(onTimer);
        return lastId;
    }
    // Killing first means a second Set restarts the interval from now. A disabled timer or a zero
    // interval leaves no timer running. The first Set creates the hidden window through Handle.
    void Set(UINT_PTR id, bool enabled, UINT interval) {
        KillTimer(Handle(), id);
        if (enabled && interval > 0) ::SetTimer(Handle(), id, interval, nullptr);
    }
    // This does not create the window: a timer that was never set has no system timer to kill.
    // Once the handler is erased, a WM_TIMER already in the queue finds nothing in Proc and is
    // ignored.
    void Remove(UINT_PTR id) {
        if (hwnd) KillTimer(hwnd, id);
        handlers.erase(id);
    }

  private:
    // The message-only window is created lazily on first use. Its user data is set to this object
    // afterwards, so messages sent during creation reach Proc with no object and go to
    // DefWindowProcW.
    HWND Handle() {
        if (!hwnd) {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"Farrowglimmer.Timers";
            RegisterClassExW(&wc);
            hwnd = tally::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                          nullptr, wc.hInstance, nullptr);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        }
        return hwnd;
    }
    // Every non-timer message, and any message arriving before GWLP_USERDATA is set, goes to
    // DefWindowProcW.
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<TimerWindow*>(GetWindowLongPtrW(h, GWLP_USERDATA));
        if (msg != WM_TIMER || !self) return DefWindowProcW(h, msg, wParam, lParam);
        auto it = self->handlers.find(wParam);
        if (it != self->handlers.end()) {
            std::function<void()> handler = it->second; // the handler may remove its own timer
            // Guarded runs the handler under the top-level error handler with 0 as the fallback
            // result, so an error in one timer's handler is dealt with there instead of leaving
            // the window procedure.
            Guarded(
                [&] {
                    handler();
                    return 0;
                },
                0);
        }
        // WM_TIMER is answered 0 even for an id with no handler, such as a timer removed while its
        // message was already queued.
        return 0;
    }
    HWND hwnd = nullptr;
    UINT_PTR lastId = 0;
    // Keyed by timer id. Proc looks each WM_TIMER up here, so an id missing from the map does
    // nothing.
    std::map<UINT_PTR, std::function<void()>> handlers;
};

// TimerId and the window's UINT_PTR timer id are the same number, so the id AddTimer returns is
// the one SetTimer and RemoveTimer expect.
class Win32Clock : public IClock {
  public:
    TimerId AddTimer(std::function<void()> onTimer) override {
        return static_cast<TimerId>(timers.Add(std::move(onTimer)));
    }
    void SetTimer(TimerId id, bool enabled, std::uint32_t intervalMs) override {
        timers.Set(static_cast<UINT_PTR>(id), enabled, intervalMs);
    }
    void RemoveTimer(TimerId id) override { timers.Remove(static_cast<UINT_PTR>(id)); }

    // GetTickCount wraps to 0 after about 49.7 days of uptime. A difference of two values taken
    // with unsigned subtraction stays right across the wrap.
    std::uint32_t TickCount() override { return GetTickCount(); }
    double PreciseMs() override { return PreciseCounterMs(); }
    void Sleep(std::uint32_t ms) override { ::Sleep(ms); }
    std::wstring LocalTimeText() override {
        wchar_t buf[80];
        // No format: the user's long time format from the regional settings.
        const int n = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, buf, 80);
        // GetTimeFormatW answers 0 on any failure, including a buffer too small, and the text is
        // then empty.
        return n > 0 ? std::wstring(buf) : std::wstring();
    }

  private:
    TimerWindow timers;
};

class Win32Desktop : public IDesktop {
  public:
    HWindow ForegroundWindow() override { return ToHandle(GetForegroundWindow()); }
    HWindow DesktopWindow() override { return ToHandle(GetDesktopWindow()); }
    HWindow NextWindow(HWindow h) override { return ToHandle(GetWindow(ToHwnd(h), GW_HWNDNEXT)); }
    // WindowFromPoint may answer a child control. GA_ROOT climbs to its top-level window, so a
    // point over a dialog's button answers the dialog.
    HWindow TopLevelAt(TPoint p) override {
        HWND w = WindowFromPoint(POINT{p.x, p.y});
        return ToHandle(w ? GetAncestor(w, GA_ROOT) : nullptr);
    }
    bool IsVisible(HWindow h) override { return IsWindowVisible(ToHwnd(h)) != FALSE; }
    bool IsMinimized(HWindow h) override { return IsIconic(ToHwnd(h)) != FALSE; }
    void Restore(HWindow h) override { ShowWindow(ToHwnd(h), SW_RESTORE); }
    void BringToTop(HWindow h) override { BringWindowToTop(ToHwnd(h)); }
    bool SetForeground(HWindow h) override { return SetForegroundWindow(ToHwnd(h)) != FALSE; }
    HWindow FindTopLevelByClass(const std::wstring& className) override {
        return ToHandle(FindWindowW(className.c_str(), nullptr));
    }
    std::uint32_t WindowThreadId(HWindow h) override {
        return GetWindowThreadProcessId(ToHwnd(h), nullptr);
    }
    // The thread id is the function's result, while the process id comes only through the out
    // parameter; for an invalid window pid stays 0.
    std::uint32_t WindowProcessId(HWindow h) override {
        DWORD pid = 0;
        GetWindowThreadProcessId(ToHwnd(h), &pid);
        return pid;
    }
    std::uint32_t CurrentThreadId() override { return GetCurrentThreadId(); }
    bool AttachThreadInput(std::uint32_t from, std::uint32_t to, bool attach) override {
        return ::AttachThreadInput(from, to, attach ? TRUE : FALSE) != FALSE;
    }
    // Focus is kept per thread, so this reads the focus of the window's own thread, which may
    // belong to another process. The answer is 0 when the window has no thread or the query fails;
    // hwndFocus may itself be null when nothing there has the focus.
    HWindow FocusedControl(HWindow h) override {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        const DWORD thread = GetWindowThreadProcessId(ToHwnd(h), nullptr);
        if (thread == 0 || !GetGUIThreadInfo(thread, &info)) return 0;
        return ToHandle(info.hwndFocus);
    }
    void SetFocus(HWindow control) override { ::SetFocus(ToHwnd(control)); }
    std::uint32_t ForegroundLockTimeout() override {
        DWORD ms = 0;
        SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &ms, 0);
        return ms;
    }
    void SetForegroundLockTimeout(std::uint32_t ms) override {
        // This parameter passes the value in the pointer argument itself rather than through a
        // pointer, hence the cast of ms. SPIF_SENDWININICHANGE tells other programs of the change.
        SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                              reinterpret_cast<void*>(static_cast<std::uintptr_t>(ms)),
                              SPIF_SENDWININICHANGE);
    }
    // Screen coordinates of the whole window, frame included.
    bool WindowRect(HWindow h, TRect& r) override {
        RECT wr;
        if (!GetWindowRect(ToHwnd(h), &wr)) return false;
        r = {wr.left, wr.top, wr.right, wr.bottom};
        return true;
    }
    bool WindowMaximized(HWindow h, bool& maximized) override {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        if (!GetWindowPlacement(ToHwnd(h), &wp)) return false;
        // A window that is minimized now answers false, because its showCmd is SW_SHOWMINIMIZED.
        maximized = wp.showCmd == SW_SHOWMAXIMIZED;
        return true;
    }
    bool ClientToScreen(HWindow h, TPoint& p) override {
        POINT pt{p.x, p.y};
        if (!::ClientToScreen(ToHwnd(h), &pt)) return false;
        p = {pt.x, pt.y};
        return true;
    }
    TPoint ClientSize(HWindow h) override {
        RECT r{};
        if (!GetClientRect(ToHwnd(h), &r)) return {};
        // The client rectangle starts at 0,0, so the width and height are its right and bottom. A
        // failed call answers 0 by 0.
        return {r.right - r.left, r.bottom - r.top};
    }
    void PopupMenu(const TPopupMenu& menu, TPoint at, HWindow owner) override {
        // The menu belongs to a window of this thread: a button's parent takes it.
        HWND own = ToHwnd(owner);
        // A window of another thread cannot own this thread's menu, so the menu is then shown with
        // no owner.
        if (own && GetWindowThreadProcessId(own, nullptr) != GetCurrentThreadId()) own = nullptr;
        if (own && (GetWindowLongW(own, GWL_STYLE) & WS_CHILD)) own = GetAncestor(own, GA_ROOT);
        TrackMenu(menu, at, own);
    }
    // A point is treated as the 1-by-1 rectangle at it, so both methods choose a monitor the same
    // way. With MONITOR_DEFAULTTONEAREST, a point off every screen still gets the closest monitor.
    bool MonitorNearest(TPoint p, TRect& bounds) override {
        return MonitorNearestRect({p.x, p.y, p.x + 1, p.y + 1}, bounds);
    }
    bool MonitorNearestRect(const TRect& rect, TRect& bounds) override {
        const RECT r{rect.left, rect.top, rect.right, rect.bottom};
        return MonitorBounds(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), bounds);
    }
    TRect PrimaryMonitor() override {
        // The primary screen's size at 0,0 is kept when MonitorBounds fails.
        // MONITOR_DEFAULTTOPRIMARY makes the point 0,0 resolve to the primary monitor in any case.
        TRect bounds{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        MonitorBounds(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), bounds);
        return bounds;
    }
    int MonitorDpi(TPoint p) override { return MonitorDpiAt(POINT{p.x, p.y}); }
    // The work area leaves out the taskbar and docked bars, which the monitor's full rectangle
    // includes.
    bool MonitorWorkArea(TPoint p, TRect& work) override {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        HMONITOR monitor = MonitorFromPoint(POINT{p.x, p.y}, MONITOR_DEFAULTTONEAREST);
        if (!monitor || !GetMonitorInfoW(monitor, &info)) return false;
        work = {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
        return true;
    }
    // This gives the size only: the virtual screen may start at negative coordinates when a
    // monitor sits to the left of or above the primary one.
    TPoint VirtualScreenSize() override {
        return {GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    }
    TColor SysColor(SystemColor element) override {
        // The switch names only ButtonFace; any other value gets the same colour from the return
        // after it.
        switch (element) {
        case SystemColor::ButtonFace:
            return GetSysColor(COLOR_BTNFACE);
        }
        return GetSysColor(COLOR_BTNFACE);
    }
    // Drains the queue without blocking, for use inside long work. A WM_QUIT taken here would be
    // lost to the main loop, so it is posted again and draining stops. After that, terminating
    // stays true for the rest of the process.
    void ProcessMessages() override {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                terminating = true;
                PostQuitMessage(static_cast<int>(msg.wParam)); // leave it for the main loop
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    bool Terminating() override { return terminating; }
    // SendMessageW blocks until the receiver's window procedure returns. The receiver's answer
    // decides the result, so a receiver that answers 0 reads as failure just like a dropped
    // message.
    bool SendCopyData(HWindow h, const void* data, std::uint32_t size) override {
        COPYDATASTRUCT cds{};
        cds.dwData = 0;
        cds.cbData = size;
        cds.lpData = const_cast<void*>(data);
        // A message the system drops (to a window of a higher integrity level) answers 0 with
        // ERROR_ACCESS_DENIED.
        return SendMessageW(ToHwnd(h), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)) != 0;
    }
    // Lifts the message filter for WM_COPYDATA on this one window. A window of this process at a
    // higher integrity level then receives that message from lower-level senders.
    bool AcceptCopyDataFromBelow(HWindow h) override {
        return ChangeWindowMessageFilterEx(ToHwnd(h), WM_COPYDATA, MSGFLT_ALLOW, nullptr) != 0;
    }
    // bytes includes the terminating zero, so c_str's zero is copied too. Once SetClipboardData
    // succeeds the system owns the block, so it is freed here only when the lock or the hand-over
    // failed. The old content is emptied before the new text is stored.
    bool SetClipboardText(const std::wstring& text) override {
        if (!OpenClipboard(nullptr)) return false;
        EmptyClipboard();
        const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes);
        bool ok = false;
        if (mem) {
            if (void* p = GlobalLock(mem)) {
                memcpy(p, text.c_str(), bytes);
                GlobalUnlock(mem);
                ok = SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
            }
            if (!ok) GlobalFree(mem);
        }
        CloseClipboard();
        return ok;
    }
    bool ClearClipboard() override {
        if (!OpenClipboard(nullptr)) return false;
        const bool ok = EmptyClipboard() != FALSE;
        CloseClipboard();
        return ok;
    }
    // True whenever the clipboard could be opened, even when it holds no text; text then stays
    // empty, and GlobalBlockText's own result is not looked at.
    bool ClipboardText(std::wstring& text) override {
        text.clear();
        if (!OpenClipboard(nullptr)) return false;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) GlobalBlockText(data, text);
        CloseClipboard();
        return true;
    }
    HWindow FindPopupMenu() override {
        // The system keeps hidden menu windows around for reuse; the menu on screen is the
        // first visible one.
        HWND menu = nullptr;
        while ((menu = FindWindowExW(nullptr, menu, MAKEINTATOM(0x8000), nullptr)))
            if (IsWindowVisible(menu)) return ToHandle(menu);
        return 0;
    }
    // The message is posted, not sent: this returns at once, and the window handles WM_CLOSE when
    // its thread next reads messages, so a hung window cannot block the caller.
    void SendClose(HWindow h) override { PostMessageW(ToHwnd(h), WM_CLOSE, 0, 0); }
    void ShowMessage(const std::wstring& text, const std::wstring& caption) override {
        ShowMessageBox(text, caption, MB_OK);
    }
    bool OpenFileDialog(HWindow owner, const std::wstring& initialFolder,
                        const std::wstring& filter, std::wstring& chosen) override {
        // The filter's text is both its description and its pattern.
        std::wstring filters = filter + L'\0' + filter + L'\0';
        // Room for a long path: the dialog fails rather than cut one.
        std::vector<wchar_t> file(32768, L'\0');
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = ToHwnd(owner);
        ofn.lpstrFilter = filters.c_str();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file.data();
        ofn.nMaxFile = static_cast<DWORD>(file.size());
        // An empty folder becomes null, and the dialog then chooses its own starting folder.
        ofn.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
        // Without OFN_NODEREFERENCELINKS a chosen shortcut answers the file it points to.
        ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING |
                    OFN_EXPLORER;
        const auto open = OpenFileNameFunction();
        if (!open || !open(&ofn)) return false;
        // With a single selection under OFN_EXPLORER, the buffer holds the chosen full path,
        // ending in a zero.
        chosen = file.data();
        return true;
    }

    // Set by ProcessMessages when it meets WM_QUIT and read through Terminating; nothing resets
    // it.
    bool terminating = false;

  private:
    // The common dialogs are loaded the first time a file is picked, not at start: most runs
    // never pick one, and under Wine the library and what it pulls in cost about 0.8 MB of
    // private memory. Once loaded it stays.
    using OpenFileNameFn = BOOL(WINAPI*)(LPOPENFILENAMEW);
    static OpenFileNameFn OpenFileNameFunction() {
        // A function-local static, so the library is loaded and the address looked up once, on the
        // first call, with C++11's thread-safe initialization. A failed load stays null for every
        // later call, and the library is never freed.
        static const OpenFileNameFn function = [] {
            HMODULE library = LoadLibraryW(L"comdlg32.dll");
            return library ? reinterpret_cast<OpenFileNameFn>(reinterpret_cast<void (*)()>(
                                 GetProcAddress(library, "GetOpenFileNameW")))
                           : nullptr;
        }();
        return function;
    }
};

// ButtonDown and KeyDown read the physical, desktop-wide state asynchronously. KeyToggled and
// Get/SetKeyboardState work on the calling thread's view of the keys.
class Win32Input : public IInput {
  public:
    // The asynchronous state is the desktop's, whichever program has the focus.
    bool ButtonDown(int vkButton) override { return (GetAsyncKeyState(vkButton) & 0x8000) != 0; }
    bool KeyDown(int vkKey) override { return (GetAsyncKeyState(vkKey) & 0x8000) != 0; }
    // Bit 0x0001 of the thread's key state is the toggle, as used for keys such as CAPITAL or
    // SCROLL.
    bool KeyToggled(int vkKey) override { return (GetKeyState(vkKey) & 0x0001) != 0; }
    bool ButtonsSwapped() override { return GetSystemMetrics(SM_SWAPBUTTON) != 0; }
    TPoint CursorPos() override {
        POINT p{0, 0};
        GetCursorPos(&p);
        return {p.x, p.y};
    }
    // keybd_event sends one event per call, so other input may come between two calls; KeyEvents
    // sends a batch without that gap.
    void KeyEvent(std::uint8_t vkKey, std::uint8_t scan, std::uint32_t flags) override {
        keybd_event(vkKey, scan, flags, 0);
    }
    // The events go to the system in one SendInput call, which keeps the batch together. An empty
    // batch sends nothing, and the count SendInput answers is not checked.
    void KeyEvents(const std::vector<TKeyInput>& events) override {
        std::vector<INPUT> inputs(events.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            inputs[i].type = INPUT_KEYBOARD;
            inputs[i].ki.wVk = events[i].vk;
            inputs[i].ki.wScan = events[i].scan;
            inputs[i].ki.dwFlags = events[i].flags;
        }
        if (!inputs.empty())
            SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    }
    // The key is in the low byte and the shift state in the high byte. Both bytes are -1, making
    // the result -1, when the current layout has no key that types c.
    std::int16_t CharToVirtualKey(wchar_t c) override { return VkKeyScanW(c); }
    std::uint32_t MapKey(std::uint32_t code, std::uint32_t mapType) override {
        return MapVirtualKeyW(code, mapType);
    }
    bool GetKeyboardState(std::array<std::uint8_t, 256>& state) override {
        return ::GetKeyboardState(state.data()) != FALSE;
    }
    bool SetKeyboardState(const std::array<std::uint8_t, 256>& state) override {
        // The array is copied because the system function takes a non-const pointer. It sets this
        // thread's key state only, not the desktop's.
        std::array<std::uint8_t, 256> copy = state;
        return ::SetKeyboardState(copy.data()) != FALSE;
    }
};

class Win32System : public ISystem {
  public:
    std::uint32_t LastError() override { return GetLastError(); }
    void SetLastError(std::uint32_t code) override { ::SetLastError(code); }
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and writes its address
    // into buf, hence the cast of &buf, and LocalFree releases it. The system's trailing line
    // break is kept here; Reason trims it.
    std::wstring ErrorText(std::uint32_t code) override {
        wchar_t* buf = nullptr;
        const DWORD n =
            FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
        std::wstring text = n && buf ? std::wstring(buf, n) : std::wstring();
        if (buf) LocalFree(buf);
        return text;
    }
    // Answers true with an empty list when the enumeration finds no process; false means only that
    // the snapshot could not be taken.
    bool ProcessSnapshot(std::vector<ProcessEntry>& out) override {
        out.clear();
        HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snap == INVALID_HANDLE_VALUE) return false;
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32FirstW(snap, &entry); more; more = Process32NextW(snap, &entry)) {
            // Forcing a zero at the end of the name buffer makes the wstring constructor stop
            // inside the array.
            entry.szExeFile[MAX_PATH - 1] = 0;
            out.push_back({entry.th32ProcessID, entry.szExeFile});
        }
        CloseHandle(snap);
        return true;
    }
    // The call answers the size it needs, counting the zero. When that is larger than the buffer,
    // the buffer grows to exactly that size and the call repeats, with four tries in all. Example:
    // a result of 300 characters needs 301 units, more than 260, so the second call, with 301,
    // succeeds.
    bool ExpandEnvironment(const std::wstring& text, std::wstring& out) override {
        std::vector<wchar_t> buf(MAX_PATH);
        for (int attempt = 0; attempt < 4; ++attempt) {
            const DWORD need =
                ExpandEnvironmentStringsW(text.c_str(), buf.data(), static_cast<DWORD>(buf.size()));
            if (need == 0) return false;
            if (need <= buf.size()) {
                out.assign(buf.data());
                return true;
            }
            buf.resize(need);
        }
        return false;
    }
    bool DebuggerPresent() override { return IsDebuggerPresent() != FALSE; }
    // GetModuleFileNameW answers the full buffer size when it had to cut the path, so n below the
    // size means the path is whole. Otherwise the buffer doubles from 260 and the call repeats.
    std::wstring ExecutablePath() override {
        std::vector<wchar_t> buf(MAX_PATH);
        for (;;) {
            const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
            if (n == 0) return {};
            if (n < buf.size()) return std::wstring(buf.data(), n);
            buf.resize(buf.size() * 2);
        }
    }
    // The last error is cleared first so that a stale ERROR_ALREADY_EXISTS cannot be read. For an
    // existing mutex the system still answers a handle, without ownership, and that handle is kept
    // too.
    MutexResult CreateOwnedMutex(const std::wstring& name) override {
        ::SetLastError(0);
        HANDLE h = CreateMutexW(nullptr, TRUE, name.c_str());
        const DWORD err = GetLastError();
        if (h) instanceMutex = h;
        if (err == ERROR_ALREADY_EXISTS) return MutexResult::AlreadyExists;
        return h ? MutexResult::Created : MutexResult::Failed;
    }
    // The item list comes from the shell's allocator and is freed with CoTaskMemFree. A virtual
    // folder with no file-system path fails SHGetPathFromIDListW and gives empty.
    std::wstring SpecialFolder(int csidl) override {
        LPITEMIDLIST items = nullptr;
        if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &items)) || !items) return {};
        wchar_t path[MAX_PATH + 1] = {};
        const BOOL ok = SHGetPathFromIDListW(items, path);
        CoTaskMemFree(items);
        return ok ? std::wstring(path) : std::wstring();
    }
    // The first call measures and the second converts. The input length is passed explicitly, so
    // no terminating zero is counted and the result is exactly the text. Empty input returns
    // early, since a size of 0 would read as failure.
    std::wstring AnsiToWide(const std::string& text) override {
        if (text.empty()) return {};
        const int n =
            MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        std::wstring out(static_cast<std::size_t>(n), L'\0');
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
        return out;
    }
    std::string WideToAnsi(const std::wstring& text) override {
        if (text.empty()) return {};
        const int wn = static_cast<int>(text.size());
        const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), wn, nullptr, 0, nullptr, nullptr);
        std::string out(static_cast<std::size_t>(n), '\0');
        WideCharToMultiByte(CP_ACP, 0, text.data(), wn, out.data(), n, nullptr, nullptr);
        return out;
    }
    // The returned count includes the zero, so under 2 means no separator character was read, and
    // '.' is used instead.
    wchar_t DecimalSeparator() override {
        wchar_t sep[4] = {};
        if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sep, 4) < 2) return L'.';
        return sep[0];
    }
    // RRF_RT_REG_SZ accepts string values only. A value longer than the buffer fails and reads as
    // missing; the zero-filled buffer ends every value read.
    bool RunValue(const std::wstring& name, std::wstring& value) override {
        wchar_t buf[2048] = {};
        DWORD size = sizeof buf - sizeof(wchar_t); // room for a NUL the value may lack
        DWORD type = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, name.c_str(), RRF_RT_REG_SZ, &type, buf,
                         &size) != ERROR_SUCCESS)
            return false;
        value = buf;
        return true;
    }
    // RegCreateKeyExW opens the Run key, creating it when a profile lacks it. The size counts the
    // terminating zero, as REG_SZ data carries it.
    bool SetRunValue(const std::wstring& name, const std::wstring& value) override {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            return false;
        const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
        const LSTATUS s = RegSetValueExW(key, name.c_str(), 0, REG_SZ,
                                         reinterpret_cast<const BYTE*>(value.c_str()), bytes);
        RegCloseKey(key);
        return s == ERROR_SUCCESS;
    }
    // A missing Run key means the value cannot be there, which counts as deleted.
    bool DeleteRunValue(const std::wstring& name) override {
        HKEY key = nullptr;
        const LSTATUS open = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key);
        if (open == ERROR_FILE_NOT_FOUND) return true;
        if (open != ERROR_SUCCESS) return false;
        const LSTATUS s = RegDeleteValueW(key, name.c_str());
        RegCloseKey(key);
        return s == ERROR_SUCCESS || s == ERROR_FILE_NOT_FOUND;
    }
    std::wstring UserSid() override { return ProcessUserSid(); }
    bool LogonTask(const std::wstring& name, std::wstring& definition) override {
        return ReadLogonTask(name, definition);
    }
    bool SetLogonTask(const std::wstring& name, const std::wstring& definition) override {
        return WriteLogonTask(name, definition);
    }
    // Maps DesktopShellBelow's -1, 1 and 0 to Missing, Fewer and Same.
    DesktopShellRights DesktopShell() override {
        const int below = DesktopShellBelow();
        return below < 0   ? DesktopShellRights::Missing
               : below > 0 ? DesktopShellRights::Fewer
                           : DesktopShellRights::Same;
    }
    bool DesktopShellOpen(const std::wstring& file, const std::wstring& parameters) override {
        return OpenThroughDesktopShell(file, parameters);
    }
    bool DeleteLogonTask(const std::wstring& name) override { return RemoveLogonTask(name); }
    bool Elevated() override { return ProcessElevated(); }
    bool ProcessOutOfReach(std::uint32_t processId) override { return OutOfReach(processId); }
    // Reads the whole version block, then its root "\\", which is the fixed record. The high word
    // of dwFileVersionMS is the first part. Example: MS 0x00010002 and LS 0x00030004 give {1, 2,
    // 3, 4}.
    bool FileVersion(const std::wstring& path, std::uint16_t parts[4]) override {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        if (size == 0) return false;
        std::vector<std::uint8_t> block(size);
        if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return false;
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
            !fixed || length < sizeof(VS_FIXEDFILEINFO))
            return false;
        parts[0] = HIWORD(fixed->dwFileVersionMS);
        parts[1] = LOWORD(fixed->dwFileVersionMS);
        parts[2] = HIWORD(fixed->dwFileVersionLS);
        parts[3] = LOWORD(fixed->dwFileVersionLS);
        return true;
    }
    // ShellExecuteW's HINSTANCE is only a result code: values above 32 mean success, and smaller
    // ones are error codes.
    std::intptr_t ShellOpen(HWindow owner, const std::wstring& file) override {
        return reinterpret_cast<std::intptr_t>(
            ShellExecuteW(ToHwnd(owner), nullptr, file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    }
    bool StartProcess(const std::wstring& commandLine, std::uint32_t creationFlags, bool wait,
                      std::uint32_t& error) override {
        std::vector<wchar_t> line(commandLine.begin(), commandLine.end()); // CreateProcessW writes
        line.push_back(0);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, creationFlags, nullptr,
                            nullptr, &si, &pi)) {
            error = GetLastError();
            return false;
        }
        // With wait set, this blocks the calling thread until the process ends, however long that
        // takes. Both handles are closed either way, and closing them does not stop the process.
        if (wait) WaitForSingleObject(pi.hProcess, INFINITE);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        error = 0;
        return true;
    }
    bool GlobalMemoryText(std::uintptr_t handle, std::wstring& out) override {
        return GlobalBlockText(reinterpret_cast<HANDLE>(handle), out);
    }
};

// Plain file operations, plus Replace, which swaps a finished file in for a saved one and sorts
// each failure into busy (worth retrying) or refused.
class Win32Files : public IFileSystem {
  public:
    // True for any existing entry, folder or file; FileExists leaves folders out.
    bool Exists(const std::wstring& path) override {
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    bool FileExists(const std::wstring& path) override {
        const DWORD a = GetFileAttributesW(path.c_str());
        return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
    }
    // MoveFileW fails when the target already exists; Replace is the method that overwrites.
    bool Move(const std::wstring& from, const std::wstring& to) override {
        return MoveFileW(from.c_str(), to.c_str()) != FALSE;
    }
    bool Flush(const std::wstring& path) override {
        // The file's cached data belong to the file, not to the handle that wrote them: a
        // handle of our own flushes what an earlier one left in the cache.
        HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE) return false;
        const BOOL ok = FlushFileBuffers(f);
        CloseHandle(f);
        return ok != FALSE;
    }
    // The order matters. With no target, this is a plain rename; a read-only target is refused
    // untouched; a probe open finds a busy target before anything changes; then ReplaceFileW runs,
    // with a final rename when it stopped halfway.
    ReplaceResult Replace(const std::wstring& from, const std::wstring& to,
                          std::wstring& error) override {
        const DWORD old = GetFileAttributesW(to.c_str());
        if (old == INVALID_FILE_ATTRIBUTES) return Rename(from, to, error); // nothing to keep
        // The user made the file read-only: it stays as it is, and the save says so.
        if (old & FILE_ATTRIBUTE_READONLY) {
            error = Reason(ERROR_ACCESS_DENIED);
            return ReplaceResult::Refused;
        }
        // Opened first as ReplaceFileW opens the old file (GENERIC_READ and DELETE, sharing all):
        // a file another program holds is found busy here, before Wine's ReplaceFileW leaves an
        // empty "rf*.tmp" file in the folder for every refused attempt.
        HANDLE held = CreateFileW(to.c_str(), GENERIC_READ | DELETE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (held == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            error = Reason(code);
            return Outcome(code);
        }
        CloseHandle(held);
        // ReplaceFileW gives the new file the old one's attributes, ACL and alternate streams; a
        // plain rename would leave the user a file without them. Where the ACL cannot be carried
        // over the save still happens, with the folder's ACL, as before.
        if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                         nullptr, nullptr)) {
            KeepAttributes(to, old);
            return ReplaceResult::Replaced;
        }
        const DWORD code = GetLastError();
        // The old file has left its name and the new one is whole under its own: the rename
        // that failed inside ReplaceFileW is all that is left to do.
        if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT ||
            code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
            const ReplaceResult r = Rename(from, to, error);
            if (r == ReplaceResult::Replaced) KeepAttributes(to, old);
            return r;
        }
        error = Reason(code);
        return Outcome(code);
    }
    // CREATE_ALWAYS truncates an existing file, and share mode 0 keeps other openers out while
    // writing. The error code is read before CloseHandle can change it. An empty vector makes an
    // empty file without calling WriteFile.
    bool WriteAll(const std::wstring& path, const std::vector<std::uint8_t>& bytes,
                  std::wstring& error) override {
        HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE) {
            error = Reason(GetLastError());
            return false;
        }
        DWORD written = 0;
        const BOOL ok =
            bytes.empty() ||
            WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        const DWORD err = GetLastError();
        CloseHandle(f);
        if (!ok || written != bytes.size()) {
            error = Reason(err);
            return false;
        }
        return true;
    }
    // Files of 2 GiB or more are refused, because a single ReadFile takes a 32-bit count. A read
    // that answers fewer bytes than the size counts as failure. FILE_SHARE_WRITE lets a file that
    // another program keeps open for writing be read.
    bool ReadAll(const std::wstring& path, std::vector<std::uint8_t>& bytes) override {
        HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE) return false;
        LARGE_INTEGER size{};
        bool ok = GetFileSizeEx(f, &size) && size.QuadPart < (1LL << 31);
        if (ok) {
            bytes.resize(static_cast<std::size_t>(size.QuadPart));
            DWORD read = 0;
            ok = bytes.empty() ||
                 (ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                  read == bytes.size());
        }
        CloseHandle(f);
        return ok;
    }

    bool Delete(const std::wstring& path) override { return DeleteFileW(path.c_str()) != FALSE; }
    // Mixes the last-write time and the size into one number that changes when either does. It is
    // meant for comparing with an earlier stamp of the same file, not for ordering.
    bool Stamp(const std::wstring& path, std::uint64_t& stamp) override {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
        const std::uint64_t written =
            (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
            data.ftLastWriteTime.dwLowDateTime;
        const std::uint64_t size =
            (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        stamp = written * 1000003u ^ size;
        return true;
    }
    std::vector<FoundFile> FindFiles(const std::wstring& folder,
                                     const std::wstring& pattern) override {
        std::vector<FoundFile> found;
        WIN32_FIND_DATAW data;
        // folder is joined to pattern as it stands, so it needs its trailing separator. Entries
        // such as "." and ".." are listed when the pattern matches them.
        HANDLE h = FindFirstFileW((folder + pattern).c_str(), &data);
        if (h == INVALID_HANDLE_VALUE) return found;
        do {
            found.push_back(
                {data.cFileName,
                 (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                 (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
        } while (FindNextFileW(h, &data));
        FindClose(h);
        return found;
    }

  private:
    // Windows' ReplaceFileW carries these over itself; Wine's leaves the new file's own, so they
    // are set again where they went missing.
    static void KeepAttributes(const std::wstring& path, DWORD old) {
        // Only hidden, system and not-indexed are restored; read-only cannot be among them, since
        // Replace refuses such a target. FILE_ATTRIBUTE_NORMAL is cleared because it is valid only
        // on its own.
        const DWORD userSet = old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        const DWORD now = GetFileAttributesW(path.c_str());
        // Nothing is done when the old file had none of these attributes or the new one already
        // has them all. Example: old hidden|system, now archive alone, so the call sets
        // archive|hidden|system.
        if (!userSet || now == INVALID_FILE_ATTRIBUTES || (now & userSet) == userSet) return;
        SetFileAttributesW(path.c_str(), (now & ~FILE_ATTRIBUTE_NORMAL) | userSet);
    }
    static ReplaceResult Rename(const std::wstring& from, const std::wstring& to,
                                std::wstring& error) {
        // MOVEFILE_WRITE_THROUGH makes the call return only once the move has reached the disk.
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return ReplaceResult::Replaced;
        const DWORD code = GetLastError();
        error = Reason(code);
        return Outcome(code);
    }
    // A file another process holds open without sharing it for deletion cannot lose its name
    // (ERROR_SHARING_VIOLATION, or ERROR_UNABLE_TO_REMOVE_REPLACED from ReplaceFileW); one that
    // is being scanned or deleted answers ERROR_ACCESS_DENIED. All of these pass.
    static ReplaceResult Outcome(DWORD code) {
        switch (code) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_ACCESS_DENIED:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
        case ERROR_USER_MAPPED_FILE:
            return ReplaceResult::Busy;
        default:
            return ReplaceResult::Refused;
        }
    }

    // System messages end in a line break, which would break a sentence built around the text.
    // Every trailing character up to and including the space is dropped. The temporary Win32System
    // holds no state.
    static std::wstring Reason(DWORD code) {
        std::wstring text = Win32System().ErrorText(code);
        while (!text.empty() && text.back() <= L' ')
            text.pop_back();
        return text;
    }
};

} // namespace

// The monitor's full rectangle, taskbar included, in virtual-screen coordinates. A null monitor
// fails without calling the system.
bool MonitorBounds(HMONITOR monitor, TRect& bounds) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return false;
    bounds = {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
    return true;
}

bool GlobalBlockText(HANDLE block, std::wstring& text) {
    const auto* p = static_cast<const wchar_t*>(GlobalLock(block));
    if (!p) return false;
    // A text without its zero ends with the block.
    const SIZE_T units = GlobalSize(block) / sizeof(wchar_t);
    SIZE_T n = 0;
    while (n < units && p[n])
        ++n;
    text.assign(p, n);
    GlobalUnlock(block);
    return true;
}

// Function-local statics live until exit, so the pointers handed to InstallPlatform stay valid for
// the whole run; a second call installs the same objects again.
void InstallWin32Platform() {
    static Win32Clock clock;
    static Win32Desktop desktop;
    static Win32System system;
    static Win32Files files;
    static Win32Input input;
    InstallPlatform(Platform{&clock, &desktop, &system, &files, &input});
}

} // namespace fg
