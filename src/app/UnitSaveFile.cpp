#include "app/UnitSaveFile.h"

#include "platform/Platform.h"

#include <algorithm>

namespace fg {

bool PutInPlace(IFileSystem& files, const std::wstring& fresh, const std::wstring& path,
                std::wstring& error) {
    // Renamed before its data reach the disk, the new file could stand in the old one's place
    // as an empty file after a power cut: the rename is journaled, the data are not.
    if (!files.Flush(fresh)) {
        error = L"the new file could not be written to the disk";
        files.Delete(fresh);
        return false;
    }
    std::uint32_t waited = 0;
    std::uint32_t pause = kBusySaveFirstPauseMs;
    for (;;) {
        const IFileSystem::ReplaceResult r = files.Replace(fresh, path, error);
        if (r == IFileSystem::ReplaceResult::Replaced) return true;
        if (r == IFileSystem::ReplaceResult::Refused || waited >= kBusySaveWaitMs) break;
        pause = std::min(pause, kBusySaveWaitMs - waited);
        Os().clock->Sleep(pause);
        waited += pause;
        pause *= 2;
    }
    files.Delete(fresh);
    return false;
}

bool SaveFileWhole(IFileSystem& files, const std::wstring& path,
                   const std::vector<std::uint8_t>& bytes, std::wstring& error) {
    const std::wstring fresh = path + L".new";
    if (!files.WriteAll(fresh, bytes, error)) {
        files.Delete(fresh);
        return false;
    }
    return PutInPlace(files, fresh, path, error);
}

} // namespace fg
