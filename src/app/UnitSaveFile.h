// Saving a file so that neither a failure nor a power cut leaves the user without one.
#pragma once

#include "platform/IFileSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fg {

// How long a save keeps asking while another program holds the file open: long enough for a
// virus scanner or a sync client to let go, short enough for a click to still feel answered.
constexpr std::uint32_t kBusySaveWaitMs = 2000;
constexpr std::uint32_t kBusySaveFirstPauseMs = 50;

// Puts `fresh`, written whole beside `path`, in the place of `path`: flushed to the disk first,
// then swapped in at once, keeping what the user set on the old file. A swap refused because
// another program holds a file open is asked again, with growing pauses, for kBusySaveWaitMs.
// On failure `fresh` is removed, `path` is as it was and `error` says why.
bool PutInPlace(IFileSystem& files, const std::wstring& fresh, const std::wstring& path,
                std::wstring& error);

// Writes `bytes` to "<path>.new" and puts it in the place of `path` (PutInPlace).
bool SaveFileWhole(IFileSystem& files, const std::wstring& path,
                   const std::vector<std::uint8_t>& bytes, std::wstring& error);

} // namespace fg
