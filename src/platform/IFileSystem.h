// Plain files. Paths are the program's own (backslash-separated on Windows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fg {

class IFileSystem {
  public:
    virtual ~IFileSystem() = default;
    virtual bool Exists(const std::wstring& path) = 0;     // a file or a folder
    virtual bool FileExists(const std::wstring& path) = 0; // a file, not a folder
    // Renames a file; `to` must not exist. The file keeps its own attributes and streams.
    virtual bool Move(const std::wstring& from, const std::wstring& to) = 0;
    // Writes what the system still holds of the file in its cache through to the disk: a power
    // cut afterwards keeps the file's contents. False when the file cannot be opened to write.
    virtual bool Flush(const std::wstring& path) = 0;
    // Busy: another program holds one of the files open without sharing it (a virus scanner or
    // a sync client, mostly for a moment); the same call may succeed shortly after.
    enum class ReplaceResult { Replaced, Busy, Refused };
    // Puts `from` in the place of `to` in one step: afterwards `to` is either the old file or the
    // whole of `from`, never missing. The result keeps what the user set on the old file (its
    // attributes, permissions and alternate streams); a read-only `to` is refused, never made
    // writable. `to` need not exist. On failure `error` holds the system's reason.
    virtual ReplaceResult Replace(const std::wstring& from, const std::wstring& to,
                                  std::wstring& error) = 0;
    // Creates or truncates the file and writes the bytes. On failure answers false and a reason.
    virtual bool WriteAll(const std::wstring& path, const std::vector<std::uint8_t>& bytes,
                          std::wstring& error) = 0;
    virtual bool ReadAll(const std::wstring& path, std::vector<std::uint8_t>& bytes) = 0;
    virtual bool Delete(const std::wstring& path) = 0;
    // A stamp that changes whenever the file's contents may have changed (its last-write time
    // and size); false when the file is missing.
    virtual bool Stamp(const std::wstring& path, std::uint64_t& stamp) = 0;
    struct FoundFile {
        std::wstring name; // without folder
        std::uint64_t size = 0;
        bool directory = false;
    };
    // The entries of a folder that match a pattern with * and ? (as the system's file search).
    virtual std::vector<FoundFile> FindFiles(const std::wstring& folder,
                                             const std::wstring& pattern) = 0;
};

} // namespace fg
