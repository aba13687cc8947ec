// The program's own profile reader and writer beside the system's profile routines, on many
// generated files: every section list, key list and value must agree. Left out of the files, as
// the documented differences (docs/profile-files.md): UTF-8 with or without its mark and UTF-16BE
// (the program reads them, the Windows routines lose their text), "[]" and keys before the first
// section, a second "]" on a header line and CR alone in a file with LF (Wine's routines differ
// from Windows there), values of 65,536 characters or more (the Windows routines wrap them) and
// NULs inside the text.
#include "app/UnitMisc.h"
#include "app/UnitProfileText.h"
#include "app/UnitUtf16.h"
#include "platform/Platform.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <random>
#include <string>
#include <vector>

namespace fg {
namespace {

class Generator {
  public:
    explicit Generator(unsigned seed) : rng(seed) {}

    // A file's text: sections with keys, comments, lines without "=", blank lines, blanks and
    // quotes in every place, names repeated in other cases, CR LF, LF and CR line ends.
    std::wstring File(bool wide) {
        std::wstring text;
        crOnly = Pick(0, 5) == 0;
        const int sections = Pick(1, 6);
        for (int s = 0; s < sections; ++s) {
            text += Blanks() + L"[" + Blanks() + Name(wide) + Blanks() + L"]" + Tail() + End();
            const int lines = Pick(0, 7);
            for (int l = 0; l < lines; ++l)
                text += Line(wide) + End();
        }
        if (Pick(0, 3) == 0) text.resize(text.find_last_not_of(L"\r\n") + 1); // no final end
        return text;
    }
    std::wstring Value(bool wide) {
        std::wstring v = Word(wide, Pick(0, 8));
        switch (Pick(0, 5)) {
        case 0:
            return L" " + v + L" ";
        case 1:
            return L"\"" + v + L"\"";
        case 2:
            return L"'" + v + L"'";
        default:
            return v;
        }
    }
    std::wstring Name(bool wide) {
        // Few names, so that sections and keys repeat, in either case.
        static const wchar_t* const names[] = {L"init", L"Settings", L"03", L"a b", L"K", L"x.y"};
        std::wstring n = names[Pick(0, 5)];
        if (Pick(0, 2) == 0)
            for (wchar_t& c : n)
                c = static_cast<wchar_t>(std::towupper(c));
        if (Pick(0, 5) == 0) n += Word(wide, 2, true);
        return n;
    }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  private:
    std::wstring Line(bool wide) {
        switch (Pick(0, 9)) {
        case 0:
            return L"";
        case 1:
            return Blanks() + L";" + Name(wide) + L"=" + Word(wide, 3);
        case 2:
            return Blanks() + L"#" + Name(wide) + L"=" + Word(wide, 3);
        case 3:
            return Blanks() + Name(wide); // no "="
        case 4:
            return Blanks() + Name(wide) + Blanks() + L"=" + Blanks() + Word(wide, 4) + L";c";
        default:
            return Blanks() + Name(wide) + Blanks() + L"=" + Blanks() + Value(wide) + Blanks();
        }
    }
    // A name holds no "]": with two of them on a header line Wine ends the name at the last one,
    // Windows at the first.
    std::wstring Word(bool wide, int n, bool name = false) {
        // The code page's letters beyond ASCII (Windows-1252 here) never make valid UTF-8 in
        // these files: each is a lead byte followed by ASCII.
        static const std::wstring ascii = L"abcXYZ019 .|=[]\"'";
        static const std::wstring cp = L"\u00e9\u00fc\u00df\u00f1";
        static const std::wstring beyond = L"\u8a18\u2764\u0416";
        std::wstring w;
        for (int i = 0; i < n; ++i) {
            const int k = Pick(0, 9);
            if (k == 0)
                w += cp[Pick(0, 3)];
            else if (k == 1 && wide)
                w += beyond[Pick(0, 2)];
            else if (const wchar_t c = ascii[Pick(0, static_cast<int>(ascii.size()) - 1)];
                     !name || c != L']')
                w += c;
        }
        return w;
    }
    std::wstring Blanks() {
        static const wchar_t* const blanks[] = {L"", L"", L"", L" ", L"\t", L"  \t"};
        return blanks[Pick(0, 5)];
    }
    std::wstring Tail() { return Pick(0, 6) == 0 ? L"junk" : L""; }
    // CR alone ends a line only in a file without LF: Wine looks for CR only when no LF follows
    // (Windows takes each of the three as a line end, P).
    std::wstring End() {
        static const wchar_t* const ends[] = {L"\r\n", L"\r\n", L"\n"};
        return crOnly ? L"\r" : ends[Pick(0, 2)];
    }
    std::mt19937 rng;
    bool crOnly = false;
};

std::vector<std::wstring> SplitZeros(const std::vector<wchar_t>& buf, DWORD n) {
    std::vector<std::wstring> items;
    for (DWORD i = 0; i < n;) {
        std::wstring item(buf.data() + i);
        i += static_cast<DWORD>(item.size()) + 1;
        items.push_back(item);
    }
    return items;
}

std::vector<std::wstring> SystemSections(const std::wstring& path) {
    std::vector<wchar_t> buf(1 << 16);
    return SplitZeros(buf, GetPrivateProfileSectionNamesW(buf.data(), 1 << 16, path.c_str()));
}

std::vector<std::wstring> SystemKeys(const std::wstring& path, const std::wstring& section) {
    std::vector<wchar_t> buf(1 << 16);
    const DWORD n =
        GetPrivateProfileStringW(section.c_str(), nullptr, L"", buf.data(), 1 << 16, path.c_str());
    return SplitZeros(buf, n);
}

std::wstring SystemValue(const std::wstring& path, const std::wstring& section,
                         const std::wstring& key) {
    std::vector<wchar_t> buf(1 << 16);
    const DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), L"<default>", buf.data(),
                                             1 << 16, path.c_str());
    return std::wstring(buf.data(), n);
}

// UTF-8 for the failure's message, with line ends and tabs spelled out.
std::string Shown(const std::wstring& text) {
    std::wstring spelled;
    for (const wchar_t c : text)
        spelled += c == L'\r'   ? L"\\r"
                   : c == L'\n' ? L"\\n"
                   : c == L'\t' ? L"\\t"
                                : std::wstring(1, c);
    std::vector<std::uint8_t> utf8;
    AppendUtf8(spelled, utf8);
    return std::string(utf8.begin(), utf8.end());
}

// Every listing and value of the file as the system's routines and the program's reader see it.
void ExpectSameReading(const std::wstring& path, const TProfile& ours) {
    const std::vector<std::wstring> sections = SystemSections(path);
    ASSERT_EQ(sections, ours.SectionNames());
    for (const std::wstring& section : sections) {
        const std::vector<std::wstring> keys = SystemKeys(path, section);
        ASSERT_EQ(keys, ours.KeyNames(section)) << Shown(section);
        for (const std::wstring& key : keys)
            ASSERT_EQ(SystemValue(path, section, key), ours.Read(section, key, L"<default>"))
                << Shown(section) << " / " << Shown(key);
        ASSERT_EQ(SystemValue(path, section, L"absent"),
                  ours.Read(section, L"absent", L"<default>"));
    }
}

bool WriteFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    std::wstring error;
    return Os().files->WriteAll(path, bytes, error);
}

TEST(ProfileDifferential, TheProgramReadsWhatTheSystemReadsAndTheSystemReadsWhatItWrites) {
    const std::wstring path = GetDataPath() + L"ProfileDifferential.ini";
    constexpr int kFiles = 300;
    int compared = 0;
    for (int i = 0; i < kFiles; ++i) {
        Generator g(static_cast<unsigned>(i) + 1);
        const bool wide = i % 2 == 1;
        const std::wstring text = g.File(wide);
        std::vector<std::uint8_t> bytes;
        if (wide) {
            bytes = {0xFF, 0xFE};
            AppendUtf16Le(text, bytes);
        } else {
            const std::string ansi = Os().system->WideToAnsi(text);
            bytes.assign(ansi.begin(), ansi.end());
        }
        SCOPED_TRACE("file " + std::to_string(i) + ": " + Shown(text));
        ASSERT_TRUE(WriteFile(path, bytes));
        TProfile ours = TProfile::FromBytes(bytes);
        ExpectSameReading(path, ours);

        // What the program writes into it (an existing key, a new key, a new section), the
        // system reads back the same.
        for (int w = 0; w < 4; ++w)
            ours.Write(g.Name(wide), g.Name(wide), g.Value(wide));
        ASSERT_TRUE(WriteFile(path, ours.Bytes()));
        ExpectSameReading(path, TProfile::FromBytes(ours.Bytes()));
        ++compared;
    }
    DeleteFileW(path.c_str());
    EXPECT_EQ(compared, kFiles);
}

} // namespace
} // namespace fg
