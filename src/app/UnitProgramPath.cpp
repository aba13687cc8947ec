#include "app/UnitProgramPath.h"

#include "app/UnitFrmDebug.h"
#include "app/UnitMisc.h"
#include "platform/Platform.h"

namespace fg {

namespace {

bool IsAbsolutePath(const std::wstring& p) {
    const bool drive = p.size() >= 3 &&
                       ((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z')) &&
                       p[1] == L':' && (p[2] == L'\\' || p[2] == L'/');
    return drive || (p.size() >= 2 && p[0] == L'\\' && p[1] == L'\\');
}

bool HoldsBlank(const std::wstring& p) {
    return p.find_first_of(L" \t") != std::wstring::npos;
}

} // namespace

std::wstring ProgramPathOf(const std::wstring& stored) {
    std::wstring path = TrimmedOfControls(ExpandEnvVars(stored));
    if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"')
        path = path.substr(1, path.size() - 2);
    return path;
}

bool ProgramPathMissing(const std::wstring& stored) {
    const std::wstring path = ProgramPathOf(stored);
    if (path.empty() || (!IsAbsolutePath(path) && !HoldsBlank(path))) return false;
    return !Os().files->Exists(path);
}

bool ProgramPathHoldsParameters(const std::wstring& stored) {
    const std::wstring path = ProgramPathOf(stored);
    if (!HoldsBlank(path) || !ProgramPathMissing(stored)) return false;
    // A bare name is looked up along the search path: its first word cannot be checked here.
    if (!IsAbsolutePath(path)) return true;
    // An absolute path: a program that is there, followed by more (and not a missing program in
    // a folder whose name has blanks).
    for (std::size_t blank = path.find_first_of(L" \t"); blank != std::wstring::npos;
         blank = path.find_first_of(L" \t", blank + 1))
        if (Os().files->FileExists(path.substr(0, blank))) return true;
    return false;
}

std::wstring NothingStartedText(const std::wstring& stored, std::uint32_t errorCode) {
    std::wstring text = L"Nothing started: \"" + ProgramPathOf(stored) + L"\"";
    if (ProgramPathHoldsParameters(stored))
        return text + L" is no file. Its parameters belong in the Optional Parameters field.";
    if (errorCode == 0) return text + L" is not there.";
    std::wstring reason = Os().system->ErrorText(errorCode);
    while (!reason.empty() && reason.back() <= L' ')
        reason.pop_back();
    return text + L": " + (reason.empty() ? L"error " + std::to_wstring(errorCode) : reason);
}

bool StartAtUsersLevel(const std::wstring& file, const std::wstring& parameters) {
    ISystem& system = *Os().system;
    if (!system.Elevated()) return false;
    // A shell with this copy's own rights (User Account Control off, or Wine, where every program
    // runs as administrator) would start it no lower than this copy does: no detour.
    const DesktopShellRights shell = system.DesktopShell();
    if (shell == DesktopShellRights::Same) return false;
    if (shell == DesktopShellRights::Fewer && system.DesktopShellOpen(file, parameters))
        return true;
    AppendLog(L"[Elevated] The desktop's shell cannot be asked to start " + file +
              L": it starts with administrator rights, like this copy");
    return false;
}

} // namespace fg
