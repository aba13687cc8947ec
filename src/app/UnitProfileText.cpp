#include "app/UnitProfileText.h"

#include "app/UnitSaveFile.h"

#include <algorithm>
#include <initializer_list>

namespace fg {

namespace {

enum class TUnits { Bytes, Utf16Le, Utf16Be };

// A file's text as code units, each held in one wchar_t: a byte, or a UTF-16 unit. Nothing is
// decoded further, so encoding it again gives back the very bytes.
struct TUnitText {
    TUnits units = TUnits::Bytes;
    std::vector<std::uint8_t> mark; // a byte-order mark, kept as it is
    std::wstring text;
    std::vector<std::uint8_t> tail; // an odd last byte of a UTF-16 file
};

TUnitText Decode(const std::vector<std::uint8_t>& bytes) {
    TUnitText t;
    const auto starts = [&](std::initializer_list<std::uint8_t> mark) {
        return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
    };
    if (starts({0xFF, 0xFE})) t.units = TUnits::Utf16Le;
    if (starts({0xFE, 0xFF})) t.units = TUnits::Utf16Be;
    if (t.units == TUnits::Bytes) {
        const std::size_t mark = starts({0xEF, 0xBB, 0xBF}) ? 3 : 0;
        t.mark.assign(bytes.begin(), bytes.begin() + mark);
        t.text.assign(bytes.begin() + mark, bytes.end());
        return t;
    }
    t.mark.assign(bytes.begin(), bytes.begin() + 2);
    const bool little = t.units == TUnits::Utf16Le;
    t.text.reserve(bytes.size() / 2);
    std::size_t i = 2;
    for (; i + 1 < bytes.size(); i += 2)
        t.text += static_cast<wchar_t>(little ? bytes[i] | (bytes[i + 1] << 8)
                                              : (bytes[i] << 8) | bytes[i + 1]);
    if (i < bytes.size()) t.tail.push_back(bytes[i]);
    return t;
}

std::vector<std::uint8_t> Encode(const TUnitText& t) {
    std::vector<std::uint8_t> bytes = t.mark;
    if (t.units == TUnits::Bytes) {
        bytes.reserve(bytes.size() + t.text.size());
        for (const wchar_t c : t.text)
            bytes.push_back(static_cast<std::uint8_t>(c));
        return bytes;
    }
    bytes.reserve(bytes.size() + t.text.size() * 2 + t.tail.size());
    for (const wchar_t c : t.text) {
        const auto hi = static_cast<std::uint8_t>((c >> 8) & 0xFF);
        const auto lo = static_cast<std::uint8_t>(c & 0xFF);
        if (t.units == TUnits::Utf16Le) {
            bytes.push_back(lo);
            bytes.push_back(hi);
        } else {
            bytes.push_back(hi);
            bytes.push_back(lo);
        }
    }
    bytes.insert(bytes.end(), t.tail.begin(), t.tail.end());
    return bytes;
}

bool IsAscii(const std::wstring& s) {
    return std::all_of(s.begin(), s.end(), [](wchar_t c) { return c > 0 && c < 0x80; });
}

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

wchar_t Folded(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
}

// Whether text[begin, end), without its surrounding blanks, is `name` regardless of case.
bool TrimmedIs(const std::wstring& text, std::size_t begin, std::size_t end,
               const std::wstring& name) {
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    if (end - begin != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (Folded(text[begin + i]) != Folded(name[i])) return false;
    return true;
}

// Where c first is in text[begin, end), or end: a search never runs past its line.
std::size_t Find(const std::wstring& text, std::size_t begin, std::size_t end, wchar_t c) {
    return static_cast<std::size_t>(std::find(text.begin() + begin, text.begin() + end, c) -
                                    text.begin());
}

struct TLine {
    std::size_t begin = 0;
    std::size_t end = 0;  // the content's end, before CR LF or LF
    std::size_t next = 0; // where the following line begins
    bool Ended() const { return next > end; }
};

TLine LineAt(const std::wstring& text, std::size_t begin) {
    TLine line{begin, text.size(), text.size()};
    const std::size_t lf = text.find(L'\n', begin);
    if (lf != std::wstring::npos) {
        line.end = lf > begin && text[lf - 1] == L'\r' ? lf - 1 : lf;
        line.next = lf + 1;
    }
    return line;
}

// A section header's name ("[name]", blanks allowed around both), or false for any other line.
bool HeaderName(const std::wstring& text, const TLine& line, std::size_t& nameBegin,
                std::size_t& nameEnd) {
    std::size_t i = line.begin;
    while (i < line.end && IsBlank(text[i]))
        ++i;
    if (i >= line.end || text[i] != L'[') return false;
    const std::size_t close = Find(text, i + 1, line.end, L']');
    if (close == line.end) return false;
    nameBegin = i + 1;
    nameEnd = close;
    return true;
}

struct TEdit {
    std::size_t at = 0;
    std::size_t erase = 0;
    std::wstring insert;
};

std::wstring Apply(const std::wstring& text, std::vector<TEdit> edits) {
    std::sort(edits.begin(), edits.end(),
              [](const TEdit& a, const TEdit& b) { return a.at < b.at; });
    std::wstring out;
    out.reserve(text.size() + 256);
    std::size_t from = 0;
    for (const TEdit& e : edits) {
        out.append(text, from, e.at - from);
        out += e.insert;
        from = e.at + e.erase;
    }
    out.append(text, from, std::wstring::npos);
    return out;
}

} // namespace

bool WithProfileValues(std::vector<std::uint8_t>& bytes, const std::wstring& section,
                       const std::vector<TProfileValue>& values) {
    if (!IsAscii(section)) return false;
    for (const TProfileValue& v : values)
        if (!IsAscii(v.key) || !IsAscii(v.value)) return false;
    TUnitText t = Decode(bytes);
    const std::wstring& text = t.text;
    // New lines end the way the file's lines do.
    const std::size_t firstLf = text.find(L'\n');
    const std::wstring nl =
        firstLf != std::wstring::npos && (firstLf == 0 || text[firstLf - 1] != L'\r') ? L"\n"
                                                                                      : L"\r\n";

    std::vector<TEdit> edits;
    std::vector<bool> found(values.size(), false);
    bool inSection = false;
    bool sectionFound = false;
    TLine last; // the section's header, then its last line that is not blank
    for (std::size_t at = 0; at < text.size();) {
        const TLine line = LineAt(text, at);
        at = line.next;
        std::size_t nameBegin = 0, nameEnd = 0;
        if (HeaderName(text, line, nameBegin, nameEnd)) {
            if (inSection) break; // only the first section of the name counts
            inSection = TrimmedIs(text, nameBegin, nameEnd, section);
            sectionFound = inSection;
            last = line;
            continue;
        }
        if (!inSection) continue;
        if (!TrimmedIs(text, line.begin, line.end, L"")) last = line;
        const std::size_t eq = Find(text, line.begin, line.end, L'=');
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (found[i] || !TrimmedIs(text, line.begin, eq, values[i].key)) continue;
            found[i] = true;
            // A key without "=" reads as empty; it becomes the key with its value.
            if (eq == line.end)
                edits.push_back({line.end, 0, L"=" + values[i].value});
            else
                edits.push_back({eq + 1, line.end - eq - 1, values[i].value});
            break;
        }
    }

    std::wstring added;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!found[i]) added += values[i].key + L"=" + values[i].value + nl;
    if (!sectionFound) {
        const bool ended = text.empty() || text.back() == L'\n';
        edits.push_back({text.size(), 0, (ended ? L"" : nl) + L"[" + section + L"]" + nl + added});
    } else if (!added.empty()) {
        edits.push_back({last.next, 0, (last.Ended() ? L"" : nl) + added});
    }
    if (edits.empty()) return true;
    t.text = Apply(text, std::move(edits));
    bytes = Encode(t);
    return true;
}

bool WriteProfileValues(IFileSystem& files, const std::wstring& path, const std::wstring& section,
                        const std::vector<TProfileValue>& values) {
    if (values.empty()) return true;
    std::vector<std::uint8_t> bytes;
    if (files.FileExists(path) ? !files.ReadAll(path, bytes) : files.Exists(path)) return false;
    const std::vector<std::uint8_t> before = bytes;
    if (!WithProfileValues(bytes, section, values)) return false;
    if (bytes == before && files.FileExists(path)) return true;
    // Written whole beside the old file and swapped in at once: a write that fails half way
    // leaves the user the file they had.
    std::wstring error;
    return SaveFileWhole(files, path, bytes, error);
}

} // namespace fg
