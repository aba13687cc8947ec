// Setting several values of one section of a profile (INI) file in a single pass. The system's
// profile routines rewrite the whole file for every value they write, which makes a start with a
// large settings file take seconds per missing key; this reads the file once, edits its text in
// place and swaps the result in at once.
#pragma once

#include "platform/IFileSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fg {

struct TProfileValue {
    std::wstring key;
    std::wstring value;
};

// The bytes of a profile file with each key of `section` set to its value, every other byte kept
// (lines without "=", repeated keys, blank lines, line ends, NULs). The first section of that name
// is the one edited and the first line of a key in it is the one changed, as the profile routines
// read them; a key the section lacks is added after its last line that is not blank, and a
// missing section is added at the end. The text is edited in the file's own encoding: UTF-16LE or
// UTF-16BE after their byte-order marks, otherwise byte by byte, which keeps the code page and
// UTF-8 intact since every byte the edit looks at or writes is ASCII. Keys and values must be
// ASCII (an answer of false otherwise).
bool WithProfileValues(std::vector<std::uint8_t>& bytes, const std::wstring& section,
                       const std::vector<TProfileValue>& values);

// The same on a file: read once, edited, written whole beside it and moved over it in one step, so
// a failed write leaves the file as it was. A missing file is created. False, with the file
// untouched, when it exists but cannot be read or the new one cannot be written.
bool WriteProfileValues(IFileSystem& files, const std::wstring& path, const std::wstring& section,
                        const std::vector<TProfileValue>& values);

} // namespace fg
