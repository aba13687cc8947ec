#include "platform/win32/Elevation.h"

#include <taskschd.h>

#include <utility>

namespace fg {

namespace {

// The Task Scheduler's class; the interfaces' ids come with taskschd.h.
constexpr CLSID kTaskScheduler = {
    0x0f87369f, 0xa4e5, 0x4cfc, {0xbd, 0x3e, 0x73, 0xe6, 0x15, 0x45, 0x72, 0xdd}};

// oleaut32 only for the scheduler's strings: loaded when a task is asked about, not at start.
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
    template <class U> bool As(Com<U>& other) const {
        return p &&
               SUCCEEDED(p->QueryInterface(__uuidof(U), reinterpret_cast<void**>(other.Out())));
    }

  private:
    T* p = nullptr;
};

// COM for the calling thread while it lives; the root folder of the connected scheduler.
class Scheduler {
  public:
    Scheduler() {
        const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        initialised = SUCCEEDED(init); // also S_FALSE: already so on this thread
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
    ~Scheduler() {
        if (initialised) CoUninitialize();
    }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    OleAut ole;
    Com<ITaskService> service;
    Com<ITaskFolder> folder;

  private:
    bool initialised = false;
};

std::wstring Quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

std::wstring Unquoted(std::wstring text) {
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
        text = text.substr(1, text.size() - 2);
    return text;
}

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

bool ReadLogonTask(const std::wstring& name, std::wstring& command) {
    Scheduler s;
    if (!s.folder) return false;
    Com<IRegisteredTask> task;
    if (FAILED(s.folder->GetTask(Bstr(s.ole, name), task.Out()))) return false;
    Com<ITaskDefinition> definition;
    Com<IActionCollection> actions;
    Com<IAction> action;
    Com<IExecAction> exec;
    Bstr path(s.ole);
    command.clear();
    if (SUCCEEDED(task->get_Definition(definition.Out())) &&
        SUCCEEDED(definition->get_Actions(actions.Out())) &&
        SUCCEEDED(actions->get_Item(1, action.Out())) && action.As(exec) &&
        SUCCEEDED(exec->get_Path(path.Out())) && path)
        command = Quoted(Unquoted(static_cast<BSTR>(path)));
    return true;
}

bool WriteLogonTask(const std::wstring& name, const std::wstring& command) {
    Scheduler s;
    if (!s.folder) return false;
    Com<ITaskDefinition> definition;
    if (FAILED(s.service->NewTask(0, definition.Out()))) return false;

    // Started with the user's full rights, in the user's session, at the user's logon.
    Com<IPrincipal> principal;
    if (FAILED(definition->get_Principal(principal.Out())) ||
        FAILED(principal->put_RunLevel(TASK_RUNLEVEL_HIGHEST)) ||
        FAILED(principal->put_LogonType(TASK_LOGON_INTERACTIVE_TOKEN)))
        return false;
    wchar_t user[256];
    DWORD userSize = 256;
    Com<ITriggerCollection> triggers;
    Com<ITrigger> trigger;
    Com<ILogonTrigger> logon;
    if (FAILED(definition->get_Triggers(triggers.Out())) ||
        FAILED(triggers->Create(TASK_TRIGGER_LOGON, trigger.Out())) || !trigger.As(logon))
        return false;
    if (GetUserNameW(user, &userSize)) logon->put_UserId(Bstr(s.ole, user));

    // A program that runs until the user ends it: no time limit, and not stopped on batteries.
    Com<ITaskSettings> settings;
    if (SUCCEEDED(definition->get_Settings(settings.Out()))) {
        settings->put_ExecutionTimeLimit(Bstr(s.ole, L"PT0S"));
        settings->put_DisallowStartIfOnBatteries(VARIANT_FALSE);
        settings->put_StopIfGoingOnBatteries(VARIANT_FALSE);
    }
    Com<IActionCollection> actions;
    Com<IAction> action;
    Com<IExecAction> exec;
    if (FAILED(definition->get_Actions(actions.Out())) ||
        FAILED(actions->Create(TASK_ACTION_EXEC, action.Out())) || !action.As(exec) ||
        FAILED(exec->put_Path(Bstr(s.ole, Unquoted(command)))))
        return false;

    VARIANT none{};
    Com<IRegisteredTask> registered;
    return SUCCEEDED(s.folder->RegisterTaskDefinition(
        Bstr(s.ole, name), definition.operator->(), TASK_CREATE_OR_UPDATE, none, none,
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

} // namespace fg
