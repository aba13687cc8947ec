// The text of the program's own files (settings, gesture files, lists) and the encodings it comes
// in. Every file is read the way today's editors write it and written back in the encoding it came
// in, as long as that encoding holds every character; a file that would lose text becomes UTF-16LE
// with its byte-order mark, which every reader of profile files on Windows reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fg {

enum class TTextEncoding {
    Ascii,    // no mark, every byte below 0x80: a new file, or one in any code page or UTF-8
    CodePage, // no mark, not UTF-8: the user's ANSI code page
    Utf8,     // no mark, bytes that are valid UTF-8 and not all ASCII
    Utf8Mark, // UTF-8 after its byte-order mark
    Utf16Le,  // UTF-16LE after its byte-order mark
    Utf16Be,  // UTF-16BE after its byte-order mark
};

struct TFileText {
    std::wstring text;
    TTextEncoding encoding = TTextEncoding::Ascii;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequence.
bool IsValidUtf8(const std::uint8_t* data, std::size_t size);

// The text of a file's bytes. A file with a byte-order mark is read in its encoding; one without
// is UTF-8 when its bytes are valid UTF-8 and the code page otherwise. An odd last byte of a
// UTF-16 file is no character.
TFileText DecodeFileText(const std::vector<std::uint8_t>& bytes);

// The bytes of the text in the encoding, with its byte-order mark; in UTF-16LE with its mark
// when the encoding cannot hold every character.
std::vector<std::uint8_t> EncodeFileText(const std::wstring& text, TTextEncoding encoding);

} // namespace fg
