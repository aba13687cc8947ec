#include "platform/win32/Elevation.h"

#include <exdisp.h>
#include <sddl.h>
#include <servprov.h>
#include <shellapi.h> // before shldisp.h: both then name the shell's method ShellExecuteW
#include <shldisp.h>
#include <shlobj.h>
#include <taskschd.h>

#include <cwchar>

namespace fg {

namespace {

// The Task Scheduler's class; the interfaces' ids come with taskschd.h.
constexpr CLSID kTaskScheduler = {
    0x0f87369f, 0xa4e5, 0x4cfc, {0xbd, 0x3e, 0x73, 0xe6, 0x15, 0x45, 0x72, 0xdd}};

// The shell's list of its windows, and the service that gives a shell window's browser.
constexpr CLSID kShellWindows = {
    0x9ba05972, 0xf6a8, 0x11cf, {0xa4, 0x42, 0x00, 0xa0, 0xc9, 0x0a, 0x8f, 0x39}};
constexpr GUID kTopLevelBrowser = {
    0x4c96be40, 0x915c, 0x11cf, {0x99, 0xd3, 0x00, 0xaa, 0x00, 0x4a, 0xe8, 0x37}};

// oleaut32 only for the scheduler's and the shell's strings: loaded when a task is asked about, not
// at start.
struct OleAut {
    HMODULE module = LoadLibraryW(L"oleaut32.dll");
    BSTR(WINAPI* alloc)(const OLECHAR*) = nullptr;
    void(WINAPI* free)(BSTR) = nullptr;
    OleAut() {
        if (!module) return;
        alloc = reinterpret_cast<decltype(alloc)>(
            reinterpret_cast<void*>(GetProcAddress(module, "SysAllocString")));
        free = reinterpret_cast<decltype(free)>(
            reinterpret_cast<void*>(GetProcAddress(module, "SysFreeString")));
    }
    ~OleAut() {
        if (module) FreeLibrary(module);
    }
    bool Ready() const { return alloc && free; }
};

class Bstr {
  public:
    Bstr(const OleAut& o, const std::wstring& text) : ole(o), value(o.alloc(text.c_str())) {}
    explicit Bstr(const OleAut& o) : ole(o) {}
    ~Bstr() {
        if (value) ole.free(value);
    }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    operator BSTR() const { return value; }
    BSTR* Out() { return &value; }

  private:
    const OleAut& ole;
    BSTR value = nullptr;
};

// An interface pointer released when it goes.
template <class T> class Com {
  public:
    Com() = default;
    ~Com() {
        if (p) p->Release();
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    T* operator->() const { return p; }
    T** Out() { return &p; }
    explicit operator bool() const { return p != nullptr; }

  private:
    T* p = nullptr;
};

// COM for the calling thread while it lives.
class Apartment {
  public:
    // Also S_FALSE: already so on this thread, and then to be left once more.
    Apartment() : initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~Apartment() {
        if (initialised) CoUninitialize();
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

  private:
    bool initialised;
};

// The root folder of the connected scheduler. The members go in the reverse order: the
// interfaces, then oleaut32, then COM.
class Scheduler {
  public:
    Scheduler() {
        if (!ole.Ready()) return;
        if (FAILED(CoCreateInstance(kTaskScheduler, nullptr, CLSCTX_INPROC_SERVER,
                                    __uuidof(ITaskService),
                                    reinterpret_cast<void**>(service.Out()))))
            return;
        VARIANT none{};
        if (FAILED(service->Connect(none, none, none, none))) return;
        const Bstr root(ole, L"\\");
        service->GetFolder(root, folder.Out());
    }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    Apartment apartment;
    OleAut ole;
    Com<ITaskService> service;
    Com<ITaskFolder> folder;
};

// The integrity level of a process's token (its RID: 0x2000 medium, 0x3000 high); false when the
// token cannot be read.
bool IntegrityOf(HANDLE token, DWORD& level) {
    alignas(TOKEN_MANDATORY_LABEL) unsigned char buf[64];
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenIntegrityLevel, buf, sizeof buf, &size)) return false;
    const auto& label = *reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buf);
    const DWORD count = *GetSidSubAuthorityCount(label.Label.Sid);
    if (count == 0) return false;
    level = *GetSidSubAuthority(label.Label.Sid, count - 1);
    return true;
}

bool OwnIntegrity(DWORD& level) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    const bool ok = IntegrityOf(token, level);
    CloseHandle(token);
    return ok;
}

} // namespace

bool ReadLogonTask(const std::wstring& name, std::wstring& definition) {
    Scheduler s;
    if (!s.folder) return false;
    Com<IRegisteredTask> task;
    if (FAILED(s.folder->GetTask(Bstr(s.ole, name), task.Out()))) return false;
    definition.clear();
    Bstr xml(s.ole);
    if (SUCCEEDED(task->get_Xml(xml.Out())) && xml) definition = static_cast<BSTR>(xml);
    return true;
}

bool WriteLogonTask(const std::wstring& name, const std::wstring& definition) {
    Scheduler s;
    if (!s.folder) return false;
    VARIANT none{};
    Com<IRegisteredTask> registered;
    return SUCCEEDED(s.folder->RegisterTask(Bstr(s.ole, name), Bstr(s.ole, definition),
                                            TASK_CREATE_OR_UPDATE, none, none,
                                            TASK_LOGON_INTERACTIVE_TOKEN, none, registered.Out()));
}

bool RemoveLogonTask(const std::wstring& name) {
    Scheduler s;
    if (!s.folder) return false;
    const HRESULT hr = s.folder->DeleteTask(Bstr(s.ole, name), 0);
    return SUCCEEDED(hr) || hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
}

bool ProcessElevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool ok =
        GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) != 0;
    CloseHandle(token);
    return ok && elevation.TokenIsElevated != 0;
}

bool OutOfReach(DWORD processId) {
    DWORD own = 0;
    if (!OwnIntegrity(own)) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return false; // cannot be told
    HANDLE token = nullptr;
    bool out = false;
    if (OpenProcessToken(process, TOKEN_QUERY, &token)) {
        DWORD level = 0;
        out = IntegrityOf(token, level) && level > own;
        CloseHandle(token);
    } else {
        // The token of a process with more rights is closed to one with fewer.
        out = GetLastError() == ERROR_ACCESS_DENIED && own < SECURITY_MANDATORY_HIGH_RID;
    }
    CloseHandle(process);
    return out;
}

std::wstring ProcessUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    alignas(TOKEN_USER) unsigned char buf[256];
    DWORD size = 0;
    std::wstring sid;
    if (GetTokenInformation(token, TokenUser, buf, sizeof buf, &size)) {
        LPWSTR text = nullptr;
        if (ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(buf)->User.Sid, &text)) {
            sid = text;
            LocalFree(text);
        }
    }
    CloseHandle(token);
    return sid;
}

// The process of the desktop's shell: the shell's desktop window's, or where no program has made
// itself the shell (Wine's desktop), that of the desktop window when explorer.exe owns it. Null
// when there is none.
HANDLE OpenDesktopShellProcess() {
    const bool shellWindow = GetShellWindow() != nullptr;
    DWORD id = 0;
    GetWindowThreadProcessId(shellWindow ? GetShellWindow() : GetDesktopWindow(), &id);
    if (!id) return nullptr;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!process || shellWindow) return process;
    wchar_t path[MAX_PATH];
    DWORD size = MAX_PATH;
    const wchar_t* name = nullptr;
    if (QueryFullProcessImageNameW(process, 0, path, &size)) {
        name = std::wcsrchr(path, L'\\');
        name = name ? name + 1 : path;
    }
    if (name && _wcsicmp(name, L"explorer.exe") == 0) return process;
    CloseHandle(process);
    return nullptr;
}

int DesktopShellBelow() {
    HANDLE process = OpenDesktopShellProcess();
    if (!process) return -1;
    DWORD own = 0, level = 0;
    HANDLE token = nullptr;
    bool known = OwnIntegrity(own) && OpenProcessToken(process, TOKEN_QUERY, &token);
    if (token) {
        known = known && IntegrityOf(token, level);
        CloseHandle(token);
    }
    CloseHandle(process);
    return known && level < own ? 1 : 0;
}

// The desktop's shell is asked as the shell's own documentation shows for its scripting object:
// the desktop among the shell's windows, its browser's active view, the view's background
// object, and that object's application, whose ShellExecute runs in the shell's process.
bool OpenThroughDesktopShell(const std::wstring& file, const std::wstring& parameters) {
    Apartment apartment;
    OleAut ole;
    if (!ole.Ready()) return false;
    Com<IShellWindows> windows;
    if (FAILED(CoCreateInstance(kShellWindows, nullptr, CLSCTX_LOCAL_SERVER,
                                __uuidof(IShellWindows), reinterpret_cast<void**>(windows.Out()))))
        return false;
    VARIANT desktop{};
    desktop.vt = VT_I4;
    desktop.lVal = CSIDL_DESKTOP;
    VARIANT none{};
    long desktopWindow = 0;
    Com<IDispatch> found;
    if (windows->FindWindowSW(&desktop, &none, SWC_DESKTOP, &desktopWindow, SWFO_NEEDDISPATCH,
                              found.Out()) != S_OK ||
        !found)
        return false;
    Com<IServiceProvider> provider;
    if (FAILED(found->QueryInterface(__uuidof(IServiceProvider),
                                     reinterpret_cast<void**>(provider.Out()))))
        return false;
    Com<IShellBrowser> browser;
    if (FAILED(provider->QueryService(kTopLevelBrowser, __uuidof(IShellBrowser),
                                      reinterpret_cast<void**>(browser.Out()))))
        return false;
    Com<IShellView> view;
    if (FAILED(browser->QueryActiveShellView(view.Out())) || !view) return false;
    Com<IDispatch> background;
    if (FAILED(view->GetItemObject(SVGIO_BACKGROUND, __uuidof(IDispatch),
                                   reinterpret_cast<void**>(background.Out()))))
        return false;
    Com<IShellFolderViewDual> folderView;
    if (FAILED(background->QueryInterface(__uuidof(IShellFolderViewDual),
                                          reinterpret_cast<void**>(folderView.Out()))))
        return false;
    Com<IDispatch> application;
    if (FAILED(folderView->get_Application(application.Out())) || !application) return false;
    Com<IShellDispatch2> shell;
    if (FAILED(application->QueryInterface(__uuidof(IShellDispatch2),
                                           reinterpret_cast<void**>(shell.Out()))))
        return false;

    // What it starts may take the foreground from this program, which has it.
    DWORD shellProcess = 0;
    GetWindowThreadProcessId(reinterpret_cast<HWND>(static_cast<LONG_PTR>(desktopWindow)),
                             &shellProcess);
    if (shellProcess) AllowSetForegroundWindow(shellProcess);

    const Bstr fileText(ole, file);
    const Bstr parameterText(ole, parameters);
    VARIANT args{};
    args.vt = VT_BSTR;
    args.bstrVal = parameterText;
    VARIANT show{};
    show.vt = VT_I4;
    show.lVal = SW_SHOWNORMAL;
    return SUCCEEDED(shell->ShellExecute(fileText, args, none, none, show));
}

} // namespace fg
