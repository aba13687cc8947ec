// Rights: whether this process runs as administrator, whether another process's windows are out
// of reach of the input it sends, and the Task Scheduler's logon task that starts a program with
// the highest rights.
#pragma once

#include <windows.h>

#include <string>

namespace fg {

// The logon task of this name: false when there is none; command is its program's quoted path.
bool ReadLogonTask(const std::wstring& name, std::wstring& command);
// Makes (or replaces) the task: at the current user's logon, with the highest rights, the program
// of the command. Needs administrator rights.
bool WriteLogonTask(const std::wstring& name, const std::wstring& command);
// True when removed or not there.
bool RemoveLogonTask(const std::wstring& name);
bool ProcessElevated();
// Whether that process runs at a higher integrity level than this one; false when unknown.
bool OutOfReach(DWORD processId);

} // namespace fg
