/*
 * Turns the bytes of the program's text files into wide text plus the encoding they came in, and
 * turns text back into bytes. DecodeFileText picks the encoding by byte-order mark first, then
 * all-ASCII, then strict UTF-8, and falls back to the ANSI code page. EncodeFileText writes the
 * same encoding unless EncodingHolds finds a character it cannot carry; then it writes UTF-16LE
 * with its mark.
 */
#include "app/UnitFileText.h"

#include "app/UnitMisc.h"
#include "app/UnitUtf16.h"
#include "platform/Platform.h"

#include <algorithm>
#include <utility>

namespace fg {

namespace {

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> mark) {
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

std::wstring DecodeUtf16(const std::uint8_t* p, std::size_t n, bool bigEndian) {
    std::wstring out;
    out.reserve(n / 2);
    // Each pair of bytes becomes one unit. With five bytes after the mark, the fifth is dropped.
    for (std::size_t i = 0; i + 1 < n; i += 2)
        out += static_cast<wchar_t>(bigEndian ? (p[i] << 8) | p[i + 1] : p[i] | (p[i + 1] << 8));
    return out;
}

bool IsAsciiBytes(const std::vector<std::uint8_t>& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b < 0x80; });
}

bool IsAsciiText(const std::wstring& text) {
    // The c >= 0 test keeps out a negative wchar_t where that type is signed.
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0 && c < 0x80; });
}

// UTF-8 cannot carry a surrogate without its partner.
bool HasLoneSurrogate(const std::wstring& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<std::uint32_t>(text[i]);
        if (c < 0xD800 || c > 0xDFFF) continue;
        // A high surrogate followed by a low one is a pair, and both are skipped. A low one first,
        // or a high one at the very end, is lone.
        const bool paired = c <= 0xDBFF && i + 1 < text.size() &&
                            static_cast<std::uint32_t>(text[i + 1]) >= 0xDC00 &&
                            static_cast<std::uint32_t>(text[i + 1]) <= 0xDFFF;
        if (!paired) return true;
        ++i;
    }
    return false;
}

// Whether the encoding can hold every character of the text; if not, the file is written in
// UTF-16LE with its mark, which holds all.
bool EncodingHolds(TTextEncoding encoding, const std::wstring& text) {
    switch (encoding) {
    case TTextEncoding::Ascii:
        return IsAsciiText(text);
    case TTextEncoding::CodePage:
        return IsAsciiText(text) || FitsAnsiCodePage(text);
    case TTextEncoding::Utf8:
    case TTextEncoding::Utf8Mark:
        return !HasLoneSurrogate(text);
    default:
        return true;
    }
}

TTextEncoding WrittenEncoding(TTextEncoding encoding, const std::wstring& text) {
    return EncodingHolds(encoding, text) ? encoding : TTextEncoding::Utf16Le;
}

} // namespace

bool IsValidUtf8(const std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t b = p[i];
        // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, so they get length 0,
        // as do 0x80 to 0xBF and 0xF5 upward.
        std::size_t len = b < 0x80                 ? 1
                          : b >= 0xC2 && b <= 0xDF ? 2
                          : (b & 0xF0) == 0xE0     ? 3
                          : b >= 0xF0 && b <= 0xF4 ? 4
                                                   : 0;
        if (len == 0 || i + len > n) return false;
        // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. E2 82 AC builds 0x2, then 0x82, then 0x20AC.
        std::uint32_t cp = len == 1 ? b : b & (0x7Fu >> len);
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3Fu);
        }
        // The overlong E0 80 80 decodes below 0x800 and fails. ED A0 80 decodes to the surrogate
        // 0xD800 and fails too.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

TFileText DecodeFileText(const std::vector<std::uint8_t>& bytes) {
    const std::uint8_t* p = bytes.data();
    const std::size_t n = bytes.size();
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return {DecodeUtf8(p + 3, n - 3), TTextEncoding::Utf8Mark};
    if (StartsWith(bytes, {0xFF, 0xFE}))
        return {DecodeUtf16(p + 2, n - 2, false), TTextEncoding::Utf16Le};
    if (StartsWith(bytes, {0xFE, 0xFF}))
        return {DecodeUtf16(p + 2, n - 2, true), TTextEncoding::Utf16Be};
    // ASCII is tested before UTF-8, so pure ASCII and an empty file come out as Ascii rather than
    // Utf8.
    if (IsAsciiBytes(bytes))
        return {std::wstring(bytes.begin(), bytes.end()), TTextEncoding::Ascii};
    if (IsValidUtf8(p, n)) return {DecodeUtf8(p, n), TTextEncoding::Utf8};
    return {Os().system->AnsiToWide(std::string(bytes.begin(), bytes.end())),
            TTextEncoding::CodePage};
}

std::vector<std::uint8_t> EncodeFileText(const std::wstring& text, TTextEncoding encoding) {
    std::vector<std::uint8_t> out;
    const TTextEncoding written = WrittenEncoding(encoding, text);
    switch (written) {
    case TTextEncoding::Ascii:
        // Every unit is below 0x80 here, so narrowing it to one byte keeps it whole.
        out.assign(text.begin(), text.end());
        break;
    case TTextEncoding::CodePage: {
        const std::string ansi = Os().system->WideToAnsi(text);
        out.assign(ansi.begin(), ansi.end());
        break;
    }
    case TTextEncoding::Utf8Mark:
        out = {0xEF, 0xBB, 0xBF};
        [[fallthrough]];
    case TTextEncoding::Utf8:
        AppendUtf8(text, out);
        break;
    case TTextEncoding::Utf16Le:
    case TTextEncoding::Utf16Be:
        // Big-endian is built as little-endian and then every byte pair is swapped, the mark
        // included: FF FE becomes FE FF, and "A" as 41 00 becomes 00 41.
        out = {0xFF, 0xFE};
        AppendUtf16Le(text, out);
        if (written == TTextEncoding::Utf16Be)
            for (std::size_t i = 0; i + 1 < out.size(); i += 2)
                std::swap(out[i], out[i + 1]);
        break;
    }
    return out;
}

} // namespace fg
