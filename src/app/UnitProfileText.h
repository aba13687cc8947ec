// The program's own reader and writer of profile (INI) files: settings, gesture files. It reads as
// the system's profile routines read (docs/profile-files.md has the table, with sources) but sees
// the text that today's editors save, UTF-8 included, and writes a file back with every line it
// does not change kept as it was.
#pragma once

#include "app/UnitFileText.h"
#include "platform/IFileSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace fg {

class TProfile {
  public:
    TProfile() = default;
    static TProfile FromBytes(const std::vector<std::uint8_t>& bytes);

    // The value of the first line of a key in the first section of that name, or nothing: a
    // missing section or key, a key before any section, a first line of the key without "=".
    std::optional<std::wstring> Value(const std::wstring& section, const std::wstring& key) const;
    std::wstring Read(const std::wstring& section, const std::wstring& key,
                      const std::wstring& def) const;
    // Every section header in file order, repeated names too, as the routines list them.
    std::vector<std::wstring> SectionNames() const;
    // The keys of the first section of that name, in file order.
    std::vector<std::wstring> KeyNames(const std::wstring& section) const;

    // Sets a key of the first section of that name: its first line is changed in place (the
    // file's spelling of the key kept), a missing key goes after the section's last entry, a
    // missing section at the end. A value with blanks or quotes at its ends is written in quotes
    // so that it reads back as it was. Line breaks in a value become blanks: a value is one line.
    void Write(const std::wstring& section, const std::wstring& key, const std::wstring& value);

    // The file's text in its own encoding, or in UTF-16LE with its mark when that cannot hold it.
    std::vector<std::uint8_t> Bytes() const;
    TTextEncoding Encoding() const { return encoding; }
    void SetEncoding(TTextEncoding e) { encoding = e; }

  private:
    enum class TKind { Blank, Header, Key, Comment, Other };
    struct TLine {
        std::wstring text;
        std::wstring end; // CR LF, LF, CR, or nothing on a last line without one
        TKind kind = TKind::Blank;
        std::wstring name;  // a header's section or a key's name, without its blanks
        std::wstring value; // a key's value, without blanks and one pair of quotes
    };
    struct TSection {
        std::size_t header = 0;
        std::vector<std::size_t> keys; // the lines of its keys
        std::size_t lastEntry = 0;     // its last line that is a key or other text, or its header
    };
    static TProfile FromText(const std::wstring& text, TTextEncoding encoding);
    static void Classify(TLine& line);
    void Index();
    const TSection* Find(const std::wstring& section) const;
    std::size_t FindKey(const TSection& s, const std::wstring& key) const; // lines.size() if none
    std::wstring NewLine() const;
    std::wstring Text() const;

    std::vector<TLine> lines;
    std::vector<TSection> sections;
    std::unordered_map<std::wstring, std::size_t> firstSection; // folded name -> sections index
    TTextEncoding encoding = TTextEncoding::Ascii;
};

// Folds a section or key name for comparing without regard to case.
std::wstring FoldedName(const std::wstring& name);

// Reads a profile file. A missing file is an empty profile; false when it exists but cannot be
// read (writing over it would lose it).
bool LoadProfile(IFileSystem& files, const std::wstring& path, TProfile& profile);
// Writes the profile whole beside its file, flushed, and puts it in the file's place in one step
// (SaveFileWhole), so a failed write leaves the file as it was. False (the old file kept) on
// failure.
bool SaveProfile(IFileSystem& files, const std::wstring& path, const TProfile& profile);

} // namespace fg
