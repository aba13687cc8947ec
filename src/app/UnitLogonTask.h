// The Task Scheduler's task that starts this program with administrator rights at a user's logon:
// one per user, named after and bound to the user's security identifier (two people who sign in
// to one computer each have their own), started at normal priority. Its definition is the
// scheduler's task text; what the program reads back from a task is taken from that text.
#pragma once

#include <string>

namespace fg {

// "Farrowglimmer S-1-5-21-...": the task of the user with this security identifier. The
// scheduler's folder is shared by every user of the computer, so a name without the user would
// let one user's task replace another's.
std::wstring LogonTaskName(const std::wstring& userSid);

// The task's text: at the logon of that user, in the user's session with the user's full
// rights, the quoted program at normal priority, no time limit, not stopped on batteries, one
// copy.
std::wstring LogonTaskDefinition(const std::wstring& quotedProgram, const std::wstring& userSid);

// The text of the first element of that name in a task text (entities resolved), or empty.
std::wstring TaskElement(const std::wstring& definition, const std::wstring& name);

// Whether a task text is the one this program would write now for that program: the same
// program at a normal priority (an older one started it below normal). A scheduler that gives no
// text back (Wine's) answers an empty one, which is never current.
bool LogonTaskIsCurrent(const std::wstring& definition, const std::wstring& quotedProgram);

// The task scheduler's priority 7 (what a task without one gets) starts the program below normal;
// 4 to 6 are normal, and 4 alone also keeps the memory priority normal.
constexpr int kLogonTaskPriority = 4;

} // namespace fg
