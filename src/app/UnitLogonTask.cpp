/*
 * Builds the task-scheduler definition that starts the program with the highest available rights
 * at logon. It also reads back enough of an existing definition to judge whether that definition
 * still matches. LogonTaskDefinition writes escaped XML text. TaskElement finds one element and
 * undoes the escaping, and LogonTaskIsCurrent compares the command and priority it gets from
 * there.
 */
#include "app/UnitLogonTask.h"

#include "app/UnitMisc.h"

#include <cwchar>
#include <utility>

namespace fg {

namespace {

// Only &, < and > are escaped, which is what element text needs. Quotes pass through, since no
// value goes into an attribute.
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
    // "&amp;" comes last so that "&amp;lt;" ends as "&lt;" and is not read on to "<".
    for (const auto& [entity, c] : kEntities)
        for (std::size_t at = text.find(entity); at != std::wstring::npos;
             at = text.find(entity, at + 1))
            text.replace(at, std::wcslen(entity), 1, c);
    return text;
}

std::wstring Unquoted(std::wstring text) {
    // A text wrapped in quotes loses that one pair. A text with a quote at one end only stays as
    // it is.
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
        text = text.substr(1, text.size() - 2);
    return text;
}

} // namespace

std::wstring LogonTaskName(const std::wstring& userSid) {
    // An empty SID gives the bare name; any other SID gives one task per user.
    return userSid.empty() ? L"Farrowglimmer" : L"Farrowglimmer " + userSid;
}

std::wstring LogonTaskDefinition(const std::wstring& quotedProgram, const std::wstring& userSid) {
    // With no SID, neither the trigger nor the principal carries a UserId element.
    const std::wstring userId =
        userSid.empty() ? L"" : L"<UserId>" + Escaped(userSid) + L"</UserId>";
    return L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
           L"<Task version=\"1.2\" "
           L"xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\">"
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
           L"<ExecutionTimeLimit>PT0S</ExecutionTimeLimit>"
           L"<Priority>" +
           std::to_wstring(kLogonTaskPriority) +
           L"</Priority><Enabled>true</Enabled></Settings>"
           L"<Actions Context=\"Author\"><Exec><Command>" +
           Escaped(Unquoted(quotedProgram)) + L"</Command></Exec></Actions></Task>";
}

std::wstring TaskElement(const std::wstring& definition, const std::wstring& name) {
    const std::wstring open = L"<" + name + L">";
    const std::wstring close = L"</" + name + L">";
    // Only the first element written as the bare tag counts, so one with attributes is not found.
    // A missing opening or closing tag gives empty text.
    const std::size_t start = definition.find(open);
    if (start == std::wstring::npos) return {};
    const std::size_t from = start + open.size();
    const std::size_t end = definition.find(close, from);
    if (end == std::wstring::npos) return {};
    return Unescaped(TrimmedOfControls(definition.substr(from, end - from)));
}

bool LogonTaskIsCurrent(const std::wstring& definition, const std::wstring& quotedProgram) {
    // The user is the task's name; the scheduler may give the user back by account name.
    if (Unquoted(TaskElement(definition, L"Command")) != Unquoted(quotedProgram)) return false;
    const std::wstring priority = TaskElement(definition, L"Priority");
    // Priorities 4 to 6 count as current; any other priority, or none at all, makes the definition
    // not current.
    return priority == L"4" || priority == L"5" || priority == L"6";
}

} // namespace fg
