#include "platform/win32/Elevation.h"

#include <taskschd.h>

#include <cwchar>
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

std::wstring Quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

std::wstring Unquoted(std::wstring text) {
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
        text = text.substr(1, text.size() - 2);
    return text;
}

// Text for an XML element.
std::wstring Escaped(const std::wstring& text) {
    std::wstring out;
    for (const wchar_t c : text) {
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::wstring Unescaped(std::wstring text) {
    static const std::pair<const wchar_t*, wchar_t> kEntities[] = {
        {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&quot;", L'"'}, {L"&apos;", L'\''}, {L"&amp;", L'&'}};
    for (const auto& [entity, c] : kEntities)
        for (std::size_t at = text.find(entity); at != std::wstring::npos;
             at = text.find(entity, at + 1))
            text.replace(at, std::wcslen(entity), 1, c);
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
    // The program as the task's text holds it: one element, read the same way whoever made it.
    command.clear();
    Bstr xml(s.ole);
    if (SUCCEEDED(task->get_Xml(xml.Out())) && xml) {
        const std::wstring text = static_cast<BSTR>(xml);
        const std::size_t open = text.find(L"<Command>");
        const std::size_t close = text.find(L"</Command>");
        if (open != std::wstring::npos && close != std::wstring::npos && close > open)
            command = Quoted(Unquoted(Unescaped(text.substr(open + 9, close - open - 9))));
    }
    return true;
}

bool WriteLogonTask(const std::wstring& name, const std::wstring& command) {
    Scheduler s;
    if (!s.folder) return false;
    wchar_t user[256];
    DWORD userSize = 256;
    const std::wstring who = GetUserNameW(user, &userSize) ? Escaped(user) : L"";
    const std::wstring userId = who.empty() ? L"" : L"<UserId>" + who + L"</UserId>";
    // At the user's logon, in the user's session with the user's full rights; a program that runs
    // until the user ends it: no time limit, not stopped on batteries, one copy.
    const std::wstring xml =
        L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
        L"<Task version=\"1.2\" xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\">"
        L"<RegistrationInfo><Description>Starts Farrowglimmer with administrator rights at "
        L"logon.</Description></RegistrationInfo>"
        L"<Triggers><LogonTrigger><Enabled>true</Enabled>" +
        userId +
        L"</LogonTrigger></Triggers>"
        L"<Principals><Principal id=\"Author\">" +
        userId +
        L"<LogonType>InteractiveToken</LogonType><RunLevel>HighestAvailable</RunLevel>"
        L"</Principal></Principals>"
        L"<Settings><MultipleInstancesPolicy>IgnoreNew</MultipleInstancesPolicy>"
        L"<DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>"
        L"<StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>"
        L"<ExecutionTimeLimit>PT0S</ExecutionTimeLimit><Enabled>true</Enabled></Settings>"
        L"<Actions Context=\"Author\"><Exec><Command>" +
        Escaped(Unquoted(command)) + L"</Command></Exec></Actions></Task>";
    VARIANT none{};
    Com<IRegisteredTask> registered;
    return SUCCEEDED(s.folder->RegisterTask(Bstr(s.ole, name), Bstr(s.ole, xml),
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

} // namespace fg
