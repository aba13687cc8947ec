// The program's own reader and writer of profile files, against what the system's profile routines
// do on Windows. Sources: P = Wine's conformance tests of the profile routines
// (dlls/kernel32/tests/profile.c, run on Windows), R = the public test suite
// WelliSolutions/IniFileFormatReverseEngineering (run against the Windows routines).
#include "app/UnitProfileText.h"
#include "fakes/FakePlatform.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace fg {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Of(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes Utf16(bool little, const std::wstring& s) {
    Bytes b = little ? Bytes{0xFF, 0xFE} : Bytes{0xFE, 0xFF};
    for (const wchar_t c : s) {
        const auto lo = static_cast<std::uint8_t>(c & 0xFF);
        const auto hi = static_cast<std::uint8_t>((c >> 8) & 0xFF);
        if (little)
            b.insert(b.end(), {lo, hi});
        else
            b.insert(b.end(), {hi, lo});
    }
    return b;
}

class ProfileFiles : public ::testing::Test {
  protected:
    fake::FakePlatform os; // the code page (Latin-1) for files that are not UTF-8
};

struct ReadCase {
    const char* what;
    std::string file;
    const wchar_t* section;
    const wchar_t* key;
    std::optional<std::wstring> value;
};

TEST_F(ProfileFiles, ReadAsTheSystemRoutinesRead) {
    const ReadCase cases[] = {
        {"names without regard to case (P)", "[Sec]\r\nNaMe1=v\r\n", L"SEC", L"name1", L"v"},
        {"blanks inside the brackets (P)", "[ section1 ]\r\nk=v\r\n", L"section1", L"k", L"v"},
        {"blanks, tabs, vertical tabs around key and value (R)", " \t[s]\n \vk \t= \vv v\t\n", L"s",
         L"k", L"v v"},
        {"one pair of double quotes (P)", "[s]\nname2=\"val2\"\n", L"s", L"name2", L"val2"},
        {"one pair of single quotes, blanks inside kept (R)", "[s]\nk=  '  V  '  \n", L"s", L"k",
         L"  V  "},
        {"mismatched quotes stay (R)", "[s]\nk=\"v'\n", L"s", L"k", L"\"v'"},
        {"quotes in a key are literal (R)", "[s]\n\"k\"=v\n", L"s", L"\"k\"", L"v"},
        {"an empty value (P)", "[s]\nname2=\n", L"s", L"name2", L""},
        {"a line without '=' is no key (P)", "[s]\nname3\n", L"s", L"name3", std::nullopt},
        {"and hides a later line of its name (as Wine's routines)", "[s]\nk\nk=v\n", L"s", L"k",
         std::nullopt},
        {"a key before any section is out of reach (P, R)", "k=v\n[s]\n", L"", L"k", std::nullopt},
        {"'[]' is a section of its own (P)", "[]\nk=v\n", L"", L"k", L"v"},
        {"'=value' is a key with an empty name (P)", "[s]\n=v\n", L"s", L"", L"v"},
        {"of two equal keys the first (R)", "[s]\nk=1\nK=2\n", L"s", L"k", L"1"},
        {"of two equal sections only the first is searched (R)", "[s]\n[S]\nk=2\n", L"s", L"k",
         std::nullopt},
        {"a comment line (R)", "[s]\n \t;k=v\n", L"s", L";k", std::nullopt},
        {"';' after '=' is part of the value (R)", "[s]\nk=a ;b\n", L"s", L"k", L"a ;b"},
        {"'#' is ordinary text (R)", "[s]\n#k=v\n", L"s", L"#k", L"v"},
        {"CR alone ends a line (P)", "[s]\rk=v\r", L"s", L"k", L"v"},
        {"LF alone ends a line (P)", "[s]\nk=v", L"s", L"k", L"v"},
        {"a missing ']' still makes a section (R)", "[s\nk=v\n", L"s", L"k", L"v"},
        {"the name ends at the first ']' (R)", "[s]x]\nk=v\n", L"s", L"k", L"v"},
        {"'[S]K=V' holds no key (R)", "[s]k=v\n", L"s", L"k", std::nullopt},
        {"NULs at the very end change nothing (P)", std::string("[s]\nk=v\0\0", 9), L"s", L"k",
         L"v"},
        {"a NUL before the first section is kept out of the way (P)",
         std::string("x\0y\n[s]\nk=v\n", 12), L"s", L"k", L"v"},
        {"a value of 70,000 characters reads whole (Windows wraps at 65,536: R)",
         "[s]\nk=" + std::string(70000, 'x') + "\n", L"s", L"k", std::wstring(70000, L'x')},
        {"a missing section answers nothing (P)", "[s]\nk=v\n", L"t", L"k", std::nullopt},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TProfile p = TProfile::FromBytes(Of(c.file));
        EXPECT_EQ(p.Value(c.section, c.key), c.value);
    }
}

TEST_F(ProfileFiles, ListsEverySectionAndTheKeysOfTheFirst) {
    // Listings show every copy of a section; a line without "=" and a comment are no key (P, R).
    const TProfile p = TProfile::FromBytes(
        Of("k=0\n[s]\nname1=val1\nname2=\nname3\n;c=1\nname4=val4\n[t]\n[S]\nx=1\n"));
    EXPECT_EQ(p.SectionNames(), (std::vector<std::wstring>{L"s", L"t", L"S"}));
    EXPECT_EQ(p.KeyNames(L"S"), (std::vector<std::wstring>{L"name1", L"name2", L"name4"}));
}

// Where Windows and Wine differ, Windows holds, except where the Windows routines lose the user's
// text: they take a UTF-8 mark for text of the first line (so "[init]" there is lost) and read
// UTF-8 without a mark byte by byte in the code page (R UTF8_Tests, Encoding_Tests); UTF-16BE they
// do not read at all (R UTF16BE_Tests).
TEST_F(ProfileFiles, EncodingsAsTodaysEditorsSaveThem) {
    struct Case {
        const char* what;
        Bytes file;
        TTextEncoding encoding;
    };
    const std::wstring text = L"[init]\r\nName=Caf\u00e9 \u2764\r\n";
    const Case cases[] = {
        {"UTF-8 with its mark, a section on the first line",
         Of("\xEF\xBB\xBF[init]\r\nName=Caf\xC3\xA9 \xE2\x9D\xA4\r\n"), TTextEncoding::Utf8Mark},
        {"UTF-8 without a mark", Of("[init]\r\nName=Caf\xC3\xA9 \xE2\x9D\xA4\r\n"),
         TTextEncoding::Utf8},
        {"UTF-16LE with its mark", Utf16(true, text), TTextEncoding::Utf16Le},
        {"UTF-16BE with its mark", Utf16(false, text), TTextEncoding::Utf16Be},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TProfile p = TProfile::FromBytes(c.file);
        EXPECT_EQ(p.Encoding(), c.encoding);
        EXPECT_EQ(p.Read(L"init", L"name", L""), L"Caf\u00e9 \u2764");
        EXPECT_EQ(p.Bytes(), c.file) << "an unchanged file is written back byte for byte";
    }
    // Bytes that are not UTF-8 are the code page's (the fake's is Latin-1).
    const TProfile cp = TProfile::FromBytes(Of("[init]\r\nName=Caf\xE9\r\n"));
    EXPECT_EQ(cp.Encoding(), TTextEncoding::CodePage);
    EXPECT_EQ(cp.Read(L"init", L"name", L""), L"Caf\u00e9");
}

struct WriteCase {
    const char* what;
    Bytes before, after;
};

TEST_F(ProfileFiles, WritesChangeOnlyTheirLines) {
    const WriteCase cases[] = {
        {"a missing file: plain text, CR LF, no blanks (P)", {}, Of("[init]\r\na=1\r\nb=2\r\n")},
        {"in place in the first section, the file's spelling kept; added after its last entry, "
         "before blank lines (P, R)",
         Of("[x]\r\na=9\r\n[ INIT ]\r\n A = old \r\nA=second\r\n\r\n[init]\r\nb=7\r\n"),
         Of("[x]\r\na=9\r\n[ INIT ]\r\n A =1\r\nA=second\r\nb=2\r\n\r\n[init]\r\nb=7\r\n")},
        {"a line of the key without '=' takes the value", Of("[init]\n a \n"),
         Of("[init]\n a =1\nb=2\n")},
        {"added before trailing comments (R); other lines, NULs included, kept",
         Of(std::string("\0junk\n[init]\nx\0y\nz\n;end\n", 24)),
         Of(std::string("\0junk\n[init]\nx\0y\nz\na=1\nb=2\n;end\n", 32))},
        {"a missing section goes last, after a line end the file lacked", Of("[other]\r\nk=v"),
         Of("[other]\r\nk=v\r\n[init]\r\na=1\r\nb=2\r\n")},
        {"a section with no lines yet, at the very end", Of("[init]"),
         Of("[init]\r\na=1\r\nb=2\r\n")},
        {"UTF-8 with its mark stays so", Of("\xEF\xBB\xBF[init]\na=\xC3\xA9\n"),
         Of("\xEF\xBB\xBF[init]\na=1\nb=2\n")},
        {"UTF-16LE stays so", Utf16(true, L"[init]\r\nb=0\r\n"),
         Utf16(true, L"[init]\r\nb=2\r\na=1\r\n")},
        {"UTF-16BE stays so", Utf16(false, L"[init]\r\n"),
         Utf16(false, L"[init]\r\na=1\r\nb=2\r\n")},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        TProfile p = TProfile::FromBytes(c.before);
        p.Write(L"init", L"a", L"1");
        p.Write(L"init", L"b", L"2");
        const Bytes written = p.Bytes();
        EXPECT_EQ(std::string(written.begin(), written.end()),
                  std::string(c.after.begin(), c.after.end()));
    }
}

TEST_F(ProfileFiles, AValueReadsBackAsItWasWritten) {
    TProfile p;
    const std::wstring values[] = {L" spaced ", L"\"quoted\"", L"'single'",    L"a=b;c",
                                   L"",         L"\tx",        L"\u00e9\u2764"};
    for (const std::wstring& v : values) {
        p.Write(L"s", L"k", v);
        EXPECT_EQ(TProfile::FromBytes(p.Bytes()).Read(L"s", L"k", L"<none>"), v);
    }
    p.Write(L"s", L"k", L"two\r\nlines");
    EXPECT_EQ(TProfile::FromBytes(p.Bytes()).Read(L"s", L"k", L""), L"two  lines");
    EXPECT_EQ(TProfile::FromBytes(p.Bytes()).SectionNames(), std::vector<std::wstring>{L"s"});
}

// A file keeps its encoding while that holds every value; plain text that no longer can, and a
// code-page file given what its code page lacks, become UTF-16LE with its mark, which the system's
// routines read on every Windows (R UTF16LE_Tests).
TEST_F(ProfileFiles, AFileKeepsItsEncodingWhileItHoldsEveryValue) {
    struct Case {
        const char* what;
        Bytes before;
        std::wstring value;
        TTextEncoding written;
    };
    const Case cases[] = {
        {"plain, ASCII value", Of("[s]\r\n"), L"1,5", TTextEncoding::Ascii},
        {"plain, a separator beyond ASCII", Of("[s]\r\n"), L"1\u066B5", TTextEncoding::Utf16Le},
        {"code page, a value it holds", Of("[s]\r\nk=\xE9\r\n"), L"\u00e8",
         TTextEncoding::CodePage},
        {"code page, a value it lacks", Of("[s]\r\nk=\xE9\r\n"), L"\u2764", TTextEncoding::Utf16Le},
        {"UTF-8 without a mark", Of("[s]\r\nk=\xC3\xA9\r\n"), L"\u2764", TTextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TProfile p = TProfile::FromBytes(c.before);
        p.Write(L"s", L"k", c.value);
        const TProfile again = TProfile::FromBytes(p.Bytes());
        EXPECT_EQ(again.Encoding(), c.written);
        EXPECT_EQ(again.Read(L"s", L"k", L""), c.value);
    }
}

TEST_F(ProfileFiles, AFileIsSwappedWholeOrLeftAsItWas) {
    const std::wstring ini = L"C:\\Data\\defaults.ini";
    os.files.SetText(ini, L"[init]\r\na=0\r\n");
    TProfile p;
    ASSERT_TRUE(LoadProfile(os.files, ini, p));
    p.Write(L"init", L"a", L"1");
    ASSERT_TRUE(SaveProfile(os.files, ini, p));
    EXPECT_EQ(os.files.Text(ini), L"[init]\r\na=1\r\n");
    EXPECT_FALSE(os.files.FileExists(ini + L".new"));

    os.files.readOnly.insert(ini);
    p.Write(L"init", L"a", L"2");
    EXPECT_FALSE(SaveProfile(os.files, ini, p));
    EXPECT_EQ(os.files.Text(ini), L"[init]\r\na=1\r\n");
    EXPECT_FALSE(os.files.FileExists(ini + L".new"));
    // A folder where the file should be cannot be read as one, and is no empty profile.
    os.files.folders.insert(L"C:\\Data\\folder.ini");
    EXPECT_FALSE(LoadProfile(os.files, L"C:\\Data\\folder.ini", p));
    EXPECT_TRUE(LoadProfile(os.files, L"C:\\Data\\missing.ini", p));
    EXPECT_TRUE(p.SectionNames().empty());
}

} // namespace
} // namespace fg
