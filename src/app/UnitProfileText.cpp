#include "app/UnitProfileText.h"

#include "app/UnitSaveFile.h"

#include <algorithm>
#include <utility>

namespace fg {

namespace {

// Spaces, tabs and vertical tabs around names and values are no part of them.
bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\v';
}

std::wstring Trimmed(const std::wstring& s, std::size_t begin, std::size_t end) {
    while (begin < end && IsBlank(s[begin]))
        ++begin;
    while (end > begin && IsBlank(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

wchar_t FoldedChar(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 32);
    if (c < 0xC0) return c;
    // Latin-1, Latin Extended-A, Greek and Cyrillic capitals: the letters of the names users give
    // their programs. Beyond them names compare as written.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<wchar_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F) return static_cast<wchar_t>(c + 80);
    // Latin Extended-A pairs a capital with the small letter after it, the capital on an even
    // code in two runs and on an odd one in the others.
    const bool evenRun = (c >= 0x100 && c <= 0x137 && c != 0x130) || (c >= 0x14A && c <= 0x177);
    const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenRun && c % 2 == 0) || (oddRun && c % 2 == 1)) return static_cast<wchar_t>(c + 1);
    if (c == 0x178) return 0xFF;
    return c;
}

// A value in one matching pair of double or single quotes reads without them.
std::wstring Unquoted(std::wstring v) {
    if (v.size() >= 2 && (v.front() == L'"' || v.front() == L'\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// What is written so that the reader gives back `value`: quotes keep blanks at its ends and a
// pair of quotes that is part of it.
std::wstring Stored(std::wstring value) {
    std::replace_if(
        value.begin(), value.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
    if (value.empty()) return value;
    const bool quoted = value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
                        value.back() == value.front();
    if (quoted || IsBlank(value.front()) || IsBlank(value.back())) return L"\"" + value + L"\"";
    return value;
}

} // namespace

std::wstring FoldedName(const std::wstring& name) {
    std::wstring folded = name;
    for (wchar_t& c : folded)
        c = FoldedChar(c);
    return folded;
}

void TProfile::Classify(TLine& line) {
    const std::wstring& t = line.text;
    std::size_t i = 0;
    while (i < t.size() && IsBlank(t[i]))
        ++i;
    line.name.clear();
    line.value.clear();
    if (i == t.size()) {
        line.kind = TKind::Blank;
    } else if (t[i] == L'[') {
        // The name ends at the first "]", or at the line's end when there is none; the rest of
        // the line is ignored.
        const std::size_t close = t.find(L']', i + 1);
        line.kind = TKind::Header;
        line.name = Trimmed(t, i + 1, close == std::wstring::npos ? t.size() : close);
    } else if (t[i] == L';') {
        line.kind = TKind::Comment;
    } else if (const std::size_t eq = t.find(L'=', i); eq != std::wstring::npos) {
        line.kind = TKind::Key;
        line.name = Trimmed(t, i, eq);
        line.value = Unquoted(Trimmed(t, eq + 1, t.size()));
    } else {
        // A key without a value: it answers nothing, is not listed, and hides a later line of
        // the same name, as with the system's routines.
        line.kind = TKind::Other;
        line.name = Trimmed(t, i, t.size());
    }
}

TProfile TProfile::FromBytes(const std::vector<std::uint8_t>& bytes) {
    TFileText decoded = DecodeFileText(bytes);
    return FromText(decoded.text, decoded.encoding);
}

TProfile TProfile::FromText(const std::wstring& text, TTextEncoding encoding) {
    TProfile p;
    p.encoding = encoding;
    // NULs at the very end are no text (an editor's or a copy's padding).
    std::size_t size = text.size();
    while (size > 0 && text[size - 1] == L'\0')
        --size;
    for (std::size_t at = 0; at < size;) {
        const std::size_t brk = text.find_first_of(L"\r\n", at);
        TLine line;
        if (brk == std::wstring::npos || brk >= size) {
            line.text = text.substr(at, size - at);
            at = size;
        } else {
            const bool crlf = text[brk] == L'\r' && brk + 1 < size && text[brk + 1] == L'\n';
            line.text = text.substr(at, brk - at);
            line.end = crlf ? L"\r\n" : std::wstring(1, text[brk]);
            at = brk + line.end.size();
        }
        Classify(line);
        p.lines.push_back(std::move(line));
    }
    p.Index();
    return p;
}

void TProfile::Index() {
    sections.clear();
    firstSection.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TLine& line = lines[i];
        if (line.kind == TKind::Header) {
            sections.push_back({i, {}, i});
            firstSection.emplace(FoldedName(line.name), sections.size() - 1);
            continue;
        }
        // Keys before the first section belong to no section: no name reaches them.
        if (sections.empty()) continue;
        if (line.kind == TKind::Key || line.kind == TKind::Other) sections.back().keys.push_back(i);
        if (line.kind == TKind::Key || line.kind == TKind::Other) sections.back().lastEntry = i;
    }
}

const TProfile::TSection* TProfile::Find(const std::wstring& section) const {
    const auto it = firstSection.find(FoldedName(section));
    return it == firstSection.end() ? nullptr : &sections[it->second];
}

std::size_t TProfile::FindKey(const TSection& s, const std::wstring& key) const {
    const std::wstring folded = FoldedName(key);
    for (const std::size_t i : s.keys)
        if (lines[i].name.size() == key.size() && FoldedName(lines[i].name) == folded) return i;
    return lines.size();
}

std::optional<std::wstring> TProfile::Value(const std::wstring& section,
                                            const std::wstring& key) const {
    const TSection* s = Find(section);
    if (!s) return std::nullopt;
    const std::size_t i = FindKey(*s, key);
    if (i == lines.size() || lines[i].kind != TKind::Key) return std::nullopt;
    return lines[i].value;
}

std::wstring TProfile::Read(const std::wstring& section, const std::wstring& key,
                            const std::wstring& def) const {
    return Value(section, key).value_or(def);
}

std::vector<std::wstring> TProfile::SectionNames() const {
    std::vector<std::wstring> names;
    names.reserve(sections.size());
    for (const TSection& s : sections)
        names.push_back(lines[s.header].name);
    return names;
}

std::vector<std::wstring> TProfile::KeyNames(const std::wstring& section) const {
    std::vector<std::wstring> names;
    if (const TSection* s = Find(section))
        for (const std::size_t i : s->keys)
            if (lines[i].kind == TKind::Key) names.push_back(lines[i].name);
    return names;
}

std::wstring TProfile::NewLine() const {
    for (const TLine& line : lines)
        if (!line.end.empty()) return line.end;
    return L"\r\n";
}

void TProfile::Write(const std::wstring& section, const std::wstring& key,
                     const std::wstring& value) {
    const std::wstring nl = NewLine();
    const std::wstring stored = Stored(value);
    const TSection* s = Find(section);
    if (!s) {
        if (!lines.empty() && lines.back().end.empty()) lines.back().end = nl;
        lines.push_back({L"[" + section + L"]", nl, TKind::Blank, L"", L""});
        lines.push_back({key + L"=" + stored, nl, TKind::Blank, L"", L""});
        Classify(lines[lines.size() - 2]);
        Classify(lines.back());
        // A section added at the end: its index entry is added, not all made again (a gesture
        // file is written section by section).
        const std::size_t header = lines.size() - 2;
        if (lines[header].kind == TKind::Header && lines.back().kind == TKind::Key) {
            sections.push_back({header, {header + 1}, header + 1});
            firstSection.emplace(FoldedName(lines[header].name), sections.size() - 1);
        } else {
            Index();
        }
        return;
    }
    if (const std::size_t i = FindKey(*s, key); i != lines.size()) {
        // A line of the key without "=" becomes the key with its value.
        TLine& line = lines[i];
        const std::size_t eq = line.text.find(L'=');
        line.text = eq == std::wstring::npos ? line.text + L"=" + stored
                                             : line.text.substr(0, eq + 1) + stored;
        if (line.end.empty()) line.end = nl; // a value never ends the file
        Classify(line);
        return;
    }
    const std::size_t after = s->lastEntry;
    if (lines[after].end.empty()) lines[after].end = nl;
    TLine added{key + L"=" + stored, nl, TKind::Blank, L"", L""};
    Classify(added);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after + 1), std::move(added));
    Index();
}

std::wstring TProfile::Text() const {
    std::size_t size = 0;
    for (const TLine& line : lines)
        size += line.text.size() + line.end.size();
    std::wstring text;
    text.reserve(size);
    for (const TLine& line : lines) {
        text += line.text;
        text += line.end;
    }
    return text;
}

std::vector<std::uint8_t> TProfile::Bytes() const {
    return EncodeFileText(Text(), encoding);
}

bool LoadProfile(IFileSystem& files, const std::wstring& path, TProfile& profile) {
    profile = TProfile();
    if (!files.FileExists(path)) return !files.Exists(path);
    std::vector<std::uint8_t> bytes;
    if (!files.ReadAll(path, bytes)) return false;
    profile = TProfile::FromBytes(bytes);
    return true;
}

bool SaveProfile(IFileSystem& files, const std::wstring& path, const TProfile& profile) {
    std::wstring error;
    return SaveFileWhole(files, path, profile.Bytes(), error);
}

} // namespace fg
