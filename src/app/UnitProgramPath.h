// The program or file of a program action: whether its path can be found missing, and starting it
// at the user's normal level when this copy runs as administrator.
#pragma once

#include <cstdint>
#include <string>

namespace fg {

// The path field as it runs: environment variables expanded, surrounding quotes taken off.
std::wstring ProgramPathOf(const std::wstring& stored);

// Whether the path field names nothing that can start: an absolute path with nothing there, or a
// name with blanks that names no file (its parameters typed into the path field, as in
// "notepad.exe C:\notes.txt": the shell takes the whole text for one file name and finds none).
// A bare name without blanks is looked up along the search path when it runs, and is taken as
// found.
bool ProgramPathMissing(const std::wstring& stored);

// A program action's path field that holds its parameters too: a missing path with blanks that
// is a bare name, or an absolute path to a file that is there followed by more.
bool ProgramPathHoldsParameters(const std::wstring& stored);

// What the release says when a program action started nothing: the path and why (the system's
// error text for errorCode; 0 when nothing was tried because the path names nothing).
std::wstring NothingStartedText(const std::wstring& stored, std::uint32_t errorCode);

// A copy that runs as administrator starts programs and documents through the desktop's shell,
// when that runs with fewer rights, so that they run at the user's normal level as they would from
// the desktop. True when the shell took it; false when this copy does not run as administrator,
// the desktop's shell runs with the same rights, or it cannot be asked (none runs, or it does not
// answer): then the caller starts it itself, and in the last case the log says it starts with
// administrator rights.
bool StartAtUsersLevel(const std::wstring& file, const std::wstring& parameters);

} // namespace fg
