// Rights: whether this process runs as administrator, whether another process's windows are out
// of reach of the input it sends, and the Task Scheduler's logon task that starts a program with
// the highest rights.
#pragma once

#include <windows.h>

#include <string>

namespace fg {

// The scheduler's task of this name: false when there is none; definition is its text as the
// scheduler gives it back (empty when it gives none).
bool ReadLogonTask(const std::wstring& name, std::wstring& definition);
// Registers (or replaces) a task from its text. One with the highest rights needs administrator
// rights.
bool WriteLogonTask(const std::wstring& name, const std::wstring& definition);
// True when removed or not there.
bool RemoveLogonTask(const std::wstring& name);
bool ProcessElevated();
// The security identifier of this process's user as text; empty when it cannot be read.
std::wstring ProcessUserSid();
// Whether the desktop's shell runs at a lower integrity level than this process (1), at the same
// or an unknown one (0), or no desktop's shell can be found (-1).
int DesktopShellBelow();
// Opens file with parameters through the desktop's shell (the shell's own process, at the rights
// of the user's desktop); false when the desktop's shell cannot be reached.
bool OpenThroughDesktopShell(const std::wstring& file, const std::wstring& parameters);
// Whether that process runs at a higher integrity level than this one; false when unknown.
bool OutOfReach(DWORD processId);

} // namespace fg
