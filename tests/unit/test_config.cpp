// The settings file and the configuration window on the fakes: the text rules, the walk over the
// table at start-up and at every close, the drawing-method pair, a refused write, and the Run key
// behind "Start with Windows".
#include "app/UnitLogonTask.h"
#include "app/UnitMisc.h"
#include "fakes/FakePlatform.h"
#include "platform/Errors.h"
#include "ui/UnitFrmConfig.h"
#include "ui/UnitSettings.h"
#include "unit/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fg {
namespace {

// --- text rules ------------------------------------------------------------------------------

TEST(SettingsText, IntegersAcceptDecimalAndHexadecimalAndNothingElse) {
    struct Case {
        const wchar_t* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {L"12", true, 12},
        {L" 7 ", true, 7},
        {L"+5", true, 5},
        {L"-40", true, -40},
        {L"0x1F", true, 31},
        {L"0X1f", true, 31},
        {L"$ff", true, 255},
        {L"-$10", true, -16},
        {L"$FFFFFFFF", true, -1}, // a 32-bit pattern
        {L"2147483647", true, 2147483647},
        {L"-2147483648", true, -2147483647 - 1},
        {L"2147483648", false, 0},
        {L"99999999999999999999", false, 0},
        {L"$123456789", false, 0},
        {L"0x", false, 0},
        {L"$", false, 0},
        {L"", false, 0},
        {L"-", false, 0},
        {L"1.5", false, 0},
        {L"12abc", false, 0},
        {L"true", false, 0},
        {L"1 2", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "'" << std::string(c.text, c.text + wcslen(c.text)) << "'");
        int v = 12345;
        EXPECT_EQ(ParseInteger(c.text, v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST(SettingsText, RealsUseTheRegionalSeparatorOnly) {
    struct Case {
        const wchar_t* text;
        wchar_t separator;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {L"0.8", L'.', true, 0.8},
        {L"0,8", L',', true, 0.8},
        {L"0.8", L',', false, 0},
        {L"0,8", L'.', false, 0},
        {L"-1.25e-2", L'.', true, -0.0125},
        {L"3", L'.', true, 3},
        {L".5", L'.', true, 0.5},
        {L" 0.3 ", L'.', true, 0.3},
        {L"1e999", L'.', false, 0},
        {L"nan", L'.', false, 0},
        {L"inf", L'.', false, 0},
        {L"0.8.1", L'.', false, 0},
        {L"1e", L'.', false, 0},
        {L"", L'.', false, 0},
        {L"0x10", L'.', false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)) << " with '"
                                        << char(c.separator) << "'");
        double v = 42;
        EXPECT_EQ(ParseReal(c.text, c.separator, v), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
    EXPECT_EQ(FormatReal(1 - 70 / 100.0, L'.'), L"0.3"); // 0.30000000000000004
    EXPECT_EQ(FormatReal(0.82, L','), L"0,82");
    EXPECT_EQ(FormatReal(0.8, L'.'), L"0.8");
    EXPECT_EQ(FormatReal(1e-5, L'.'), L"1e-05");
    double back = 0;
    EXPECT_TRUE(ParseReal(FormatReal(1e-5, L','), L',', back));
    EXPECT_EQ(back, 1e-5);
}

TEST(SettingsText, ABooleanIsAnyIntegerAndTheRestFallsBack) {
    const TSetting& flag = *FindSetting(L"cbEnableDiagonals");
    const TSetting& whole = *FindSetting(L"ExecutePause");
    struct Case {
        const TSetting* s;
        const wchar_t* text;
        double expected; // fallback 9 where the text is no value
    };
    const Case cases[] = {
        {&flag, L"1", 1},      {&flag, L"0", 0},    {&flag, L"-3", 1},
        {&flag, L"$0", 0},     {&flag, L"yes", 9},  {&flag, L"", 9},
        {&whole, L"0x20", 32}, {&whole, L"abc", 9}, {&whole, L"2.5", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
        EXPECT_EQ(ReadSetting(*c.s, c.text, 9, L'.'), c.expected);
    }
    EXPECT_EQ(FormatSetting(flag, 1, L'.'), L"1");
    EXPECT_EQ(FormatSetting(whole, -7, L'.'), L"-7");
}

TEST(SettingsText, DecimalTrackBarsKeepEveryPositionThroughTheirText) {
    for (const wchar_t* key : {L"tbDeltaBias", L"tbDistanceBias"}) {
        const TSetting& s = *FindSetting(key);
        for (const wchar_t separator : {L'.', L','})
            for (int p = s.low; p <= s.high; ++p) {
                const std::wstring text = FormatSetting(s, ValueOfPosition(s, p), separator);
                EXPECT_EQ(PositionOf(s, ReadSetting(s, text, -1, separator)), p) << text;
            }
        // The positions the controls start from are the defaults: 20 is 0.8, 18 is 0.82.
        EXPECT_EQ(PositionOf(s, s.byDefault), std::wstring(key) == L"tbDeltaBias" ? 20 : 18);
        EXPECT_EQ(PositionOf(s, 1e300), s.low);
        EXPECT_EQ(PositionOf(s, -1e300), s.high);
    }
    const TSetting& pixels = *FindSetting(L"tbXPixel");
    EXPECT_EQ(PositionOf(pixels, 500), 150);
    EXPECT_EQ(PositionOf(pixels, -2147483647 - 1), 10);
}

// --- the window on the fakes -----------------------------------------------------------------

class Config : public ::testing::Test {
  protected:
    Config() {
        // Every slot records what it is handed, as text.
        TSettingsConsumers& c = config.Consumers();
        for (const TSetting& s : SettingsTable()) {
            const std::wstring key = s.key;
            if (s.slot.asInteger)
                c.*s.slot.asInteger = [this, key](int v) { got[key] = std::to_wstring(v); };
            if (s.slot.asBoolean)
                c.*s.slot.asBoolean = [this, key](bool v) { got[key] = v ? L"true" : L"false"; };
            if (s.slot.asReal)
                c.*s.slot.asReal = [this, key](float v) { got[key] = std::to_wstring(v); };
        }
    }
    std::wstring Path() const { return GetDataPath() + L"defaults.ini"; }
    void Write(const std::wstring& text) { os.files.SetText(Path(), text); }
    std::wstring Value(const std::wstring& key, const std::wstring& section = L"init") {
        return fake::ProfileValue(os.files, Path(), section, key, L"<missing>");
    }
    std::wstring LoadError() {
        try {
            config.LoadSettings();
        } catch (const TUserError& e) {
            return e.Message();
        }
        return L"";
    }

    fake::FakePlatform os;
    TFrmConfig config;
    std::map<std::wstring, std::wstring> got;
};

TEST_F(Config, AFirstStartWritesEveryKeyInItsOrderAndHandsTheDefaultsOver) {
    test::LogMark mark;
    config.FormCreate();
    // Written out here rather than taken from the settings table, so that a key moved, dropped or
    // added in the table shows.
    const std::vector<std::pair<std::wstring, std::wstring>> file = {
        {L"timethreshold", L"160"},
        {L"xThreshold", L"3"},
        {L"yThreshold", L"3"},
        {L"directionThreshold", L"0"},
        {L"tbDeltaBias", L"0.8"},
        {L"tbDistanceBias", L"0.82"},
        {L"tbXPixel", L"30"},
        {L"tbYPixel", L"25"},
        {L"tbHelpPause", L"800"},
        {L"cbEnableHelpPoup", L"1"},
        {L"cbEnableDiagonals", L"0"},
        {L"cbPreciseCorners", L"0"},
        {L"rbFullscreen", L"1"},
        {L"rbScratchpad", L"0"},
        {L"cbMouseCording", L"1"},
        {L"tbFadeTime", L"800"},
        {L"cbEnabledSuggestions", L"1"},
        {L"cbEnableCorrections", L"0"},
        {L"ExecutePause", L"100"},
        {L"WelcomeShown", L"0"},
        {L"LogHandles", L"0"},
        {L"cbHoldBackRightButton", L"0"},
        {L"RightButtonHoldTime", L"500"},
        {L"RightButtonBypassKey", L"0"},
        {L"GestureButton", L"0"}};
    std::vector<std::wstring> keys;
    for (const auto& [key, value] : file)
        keys.push_back(key);
    EXPECT_EQ(fake::ProfileKeys(os.files, Path(), L"init"), keys);
    for (const auto& [key, value] : file)
        EXPECT_EQ(Value(key), value) << std::string(key.begin(), key.end());
    EXPECT_EQ(got[L"tbDeltaBias"], std::to_wstring(0.8f));
    EXPECT_EQ(got[L"tbXPixel"], L"30");
    EXPECT_EQ(got[L"rbFullscreen"], L"true");
    EXPECT_EQ(got[L"ExecutePause"], L"100");
    EXPECT_EQ(got.size(), 24u); // every key but WelcomeShown has a consumer
    // No welcome window yet: said so, and not marked as shown.
    const auto messages = mark.Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), L"Welcome window not available yet"),
              messages.end());
    EXPECT_EQ(config.Page(), cpGestureMethod);
    EXPECT_EQ(config.DrawingSubPage(), TDrawingSubPage::dsFullScreen);

    // The second start reads what the first wrote.
    TFrmConfig again;
    again.LoadSettings();
    EXPECT_EQ(Value(L"WelcomeShown"), L"0");
}

TEST_F(Config, TheFileIsReadByItsRulesAndWrittenBackAsRead) {
    Write(L"[debug]\r\ntiming=1\r\n[init]\r\nown=kept\r\ntbXPixel=500\r\ntbHelpPause=abc\r\n"
          L"ExecutePause=0x20\r\ncbEnableDiagonals=-1\r\ntbDeltaBias=0.3\r\nWelcomeShown=7\r\n");
    test::LogMark mark;
    config.LoadSettings();
    // The consumer gets the value as read; the track bar clamps it.
    EXPECT_EQ(got[L"tbXPixel"], L"500");
    EXPECT_EQ(config.Position(L"tbXPixel"), 150);
    EXPECT_EQ(Value(L"tbXPixel"), L"500");
    // No number: the default, which replaces it.
    EXPECT_EQ(got[L"tbHelpPause"], L"800");
    EXPECT_EQ(Value(L"tbHelpPause"), L"800");
    EXPECT_EQ(Value(L"ExecutePause"), L"32");
    EXPECT_EQ(Value(L"cbEnableDiagonals"), L"1");
    EXPECT_EQ(config.Position(L"tbDeltaBias"), 70);
    EXPECT_EQ(Value(L"WelcomeShown"), L"1");
    EXPECT_TRUE(mark.Messages().empty());
    // Whatever else the file holds stays.
    EXPECT_EQ(Value(L"timing", L"debug"), L"1");
    EXPECT_EQ(Value(L"own"), L"kept");

    // Closing stores the track bar's position.
    config.FormClose();
    EXPECT_EQ(Value(L"tbXPixel"), L"150");
    EXPECT_EQ(got[L"tbXPixel"], L"150");
}

TEST_F(Config, ADecimalPositionSurvivesEveryCloseAndReopen) {
    config.FormCreate();
    config.TrackBarChange(L"tbDeltaBias", 70);
    config.TrackBarChange(L"tbDistanceBias", 75);
    for (int i = 0; i < 5; ++i) {
        config.ShowPage(-1);
        config.FormClose();
        EXPECT_EQ(config.Position(L"tbDeltaBias"), 70);
        EXPECT_EQ(config.Position(L"tbDistanceBias"), 75);
    }
    EXPECT_EQ(Value(L"tbDeltaBias"), L"0.3");
    EXPECT_EQ(Value(L"tbDistanceBias"), L"0.25");
    EXPECT_EQ(got[L"tbDeltaBias"], std::to_wstring(0.3f));
}

TEST_F(Config, ADecimalCommaWritesCommasAndDropsPointsToTheDefault) {
    os.system.decimalSeparator = L',';
    Write(L"[init]\r\ntbDeltaBias=0.5\r\ntbDistanceBias=0.3\r\n");
    config.LoadSettings();
    EXPECT_EQ(Value(L"tbDeltaBias"), L"0,8");
    EXPECT_EQ(Value(L"tbDistanceBias"), L"0,82");
    EXPECT_EQ(got[L"tbDistanceBias"], std::to_wstring(0.82f));
    EXPECT_EQ(config.Position(L"tbDistanceBias"), 18);
}

// The system's reader takes the UTF-8 mark for text of the first line, so "[init]" there is lost
// and every key reads as its default (WelliSolutions/IniFileFormatReverseEngineering,
// UTF8_Tests); the file is what today's editors save, and the user's values must stand.
TEST_F(Config, AFileSavedAsUtf8WithItsMarkKeepsTheUsersValues) {
    const std::string file = "\xEF\xBB\xBF[init]\r\ntbXPixel=40\r\nWelcomeShown=1\r\n"
                             "[debug]\r\nnote=Caf\xC3\xA9\r\n";
    os.files.files[Path()] = std::vector<std::uint8_t>(file.begin(), file.end());
    EXPECT_EQ(LoadError(), L"");
    EXPECT_EQ(got[L"tbXPixel"], L"40");
    EXPECT_EQ(Value(L"tbXPixel"), L"40");
    EXPECT_EQ(Value(L"WelcomeShown"), L"1");
    EXPECT_EQ(Value(L"note", L"debug"), L"Caf\u00e9");
    const std::vector<std::uint8_t>& now = os.files.files[Path()];
    EXPECT_EQ(std::string(now.begin(), now.begin() + 11), "\xEF\xBB\xBF[init]\r\n");
    EXPECT_EQ(os.files.Text(Path()).find(L"[init]", 1), std::wstring::npos) << "one [init] only";
}

// A regional decimal separator beyond ASCII (the Arabic one, U+066B) is written: the file becomes
// UTF-16 with its mark, which the system's reader reads too, and the next start writes nothing.
TEST_F(Config, ADecimalSeparatorBeyondAsciiIsWrittenAndReadBack) {
    os.system.decimalSeparator = L'\u066B';
    Write(L"[init]\r\nWelcomeShown=1\r\n");
    EXPECT_EQ(LoadError(), L"");
    EXPECT_EQ(Value(L"tbDeltaBias"), L"0\u066B8");
    EXPECT_TRUE(os.files.IsUnicode(Path()));
    const int writes = os.files.wholeWrites;
    EXPECT_EQ(LoadError(), L"");
    EXPECT_EQ(os.files.wholeWrites, writes);
    EXPECT_EQ(got[L"tbDistanceBias"], std::to_wstring(0.82f));
}

TEST_F(Config, TheDrawingMethodsAreOneGroupButEachKeyIsHandedOverByItself) {
    struct Case {
        const wchar_t* full;
        const wchar_t* pad;
        bool fullChecked, padChecked;
        TDrawingSubPage sub;
    };
    const Case cases[] = {
        {L"0", L"0", false, false, TDrawingSubPage::dsNone},
        {L"1", L"1", false, true, TDrawingSubPage::dsScratchPad},
        {L"0", L"1", false, true, TDrawingSubPage::dsScratchPad},
        {L"1", L"0", true, false, TDrawingSubPage::dsFullScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << char(c.full[0]) << char(c.pad[0]));
        Write(std::wstring(L"[init]\r\nrbFullscreen=") + c.full + L"\r\nrbScratchpad=" + c.pad +
              L"\r\n");
        TFrmConfig fresh;
        fresh.Consumers() = config.Consumers();
        fresh.LoadSettings();
        EXPECT_EQ(fresh.Checked(L"rbFullscreen"), c.fullChecked);
        EXPECT_EQ(fresh.Checked(L"rbScratchpad"), c.padChecked);
        EXPECT_EQ(fresh.DrawingSubPage(), c.sub);
        EXPECT_EQ(got[L"rbFullscreen"], c.full[0] == L'1' ? L"true" : L"false");
        EXPECT_EQ(got[L"rbScratchpad"], c.pad[0] == L'1' ? L"true" : L"false");
    }
    config.LoadSettings();
    config.rbScratchpadClick();
    EXPECT_FALSE(config.Checked(L"rbFullscreen"));
    EXPECT_EQ(config.DrawingSubPage(), TDrawingSubPage::dsScratchPad);
    config.FormClose();
    EXPECT_EQ(Value(L"rbFullscreen"), L"0");
    EXPECT_EQ(Value(L"rbScratchpad"), L"1");
}

TEST_F(Config, ARefusedWriteIsReportedOnceAfterEveryPartHasItsValue) {
    Write(L"[init]\r\ntbXPixel=150\r\ncbEnableDiagonals=0\r\nExecutePause=7\r\nWelcomeShown=1\r\n");
    os.files.readOnly.insert(Path());
    EXPECT_EQ(LoadError(), L"Unable to write to " + Path());
    EXPECT_EQ(got.size(), 24u);
    EXPECT_EQ(got[L"tbXPixel"], L"150");
    EXPECT_EQ(got[L"ExecutePause"], L"7");
    EXPECT_EQ(got[L"GestureButton"], L"0"); // the last key with a consumer
    EXPECT_EQ(got[L"tbHelpPause"], L"800");

    config.CheckBoxClick(L"cbEnableDiagonals", true);
    try {
        config.FormClose();
        FAIL() << "no error";
    } catch (const TUserError& e) {
        EXPECT_EQ(e.Message(), L"Unable to write to " + Path()); // once for save and load
    }
    // The file refused it, so the read gives back what it holds.
    EXPECT_EQ(got[L"cbEnableDiagonals"], L"false");
}

TEST_F(Config, OnlyAKeyThatReadsOtherwiseThanItWouldBeWrittenIsWrittenAllInOnePass) {
    config.FormCreate();
    EXPECT_EQ(os.files.wholeWrites, 1); // the first start: every key, in one write
    TFrmConfig again;
    again.Consumers() = config.Consumers();
    again.LoadSettings();
    config.FormClose();
    EXPECT_EQ(os.files.wholeWrites, 1) << "a start and a close that change nothing";

    config.CheckBoxClick(L"cbEnableDiagonals", true);
    config.FormClose();
    EXPECT_EQ(os.files.wholeWrites, 2);
    EXPECT_EQ(Value(L"cbEnableDiagonals"), L"1");

    // A file the system refuses to write that already holds every key as it would be written:
    // nothing is lost, so nothing is reported.
    os.files.readOnly.insert(Path());
    EXPECT_EQ(LoadError(), L"");
    EXPECT_NO_THROW(config.FormClose());
}

TEST_F(Config, WritingMissingKeysKeepsEveryLineOfTheFileAndItsEncoding) {
    // What the profile routines read but would not write back as it stands: a line without "=",
    // a repeated key, a comment, blank lines, a second section of the same name, a value that is
    // not ASCII, and lines that end in LF alone.
    const std::wstring own = L"; mine\r\n[init]\r\nnote without equals\r\ntbXPixel=40\r\n"
                             L"tbXPixel=90\r\nName=Jos\u00e9 \u5c71\u7530\r\n";
    const std::wstring rest = L"\r\n[debug]\ntiming=1\n[INIT]\ntbYPixel=77\n";
    for (const bool unicode : {false, true}) {
        SCOPED_TRACE(unicode ? "UTF-16" : "code page");
        unicode ? os.files.SetUnicodeText(Path(), own + rest)
                : os.files.SetText(Path(), own + rest);
        const std::wstring before = os.files.Text(Path());
        const int writes = os.files.wholeWrites;
        config.LoadSettings();
        EXPECT_EQ(os.files.wholeWrites, writes + 1);
        EXPECT_EQ(os.files.IsUnicode(Path()), unicode);
        // The missing keys follow the section's last line; nothing else changed.
        std::wstring now = os.files.Text(Path());
        const std::wstring last = L"GestureButton=0\r\n";
        const std::size_t from = now.find(L"timethreshold=160\r\n");
        const std::size_t to = now.find(last);
        ASSERT_TRUE(from != std::wstring::npos && to != std::wstring::npos);
        EXPECT_EQ(from, before.size() - rest.size());
        now.erase(from, to + last.size() - from);
        EXPECT_EQ(now, before);
        EXPECT_EQ(Value(L"tbXPixel"), L"40"); // the first of a repeated key is the one read
        EXPECT_EQ(Value(L"tbYPixel"), L"25"); // the second section of the name is not
        EXPECT_EQ(got[L"tbXPixel"], L"40");
        // The next start finds every key and writes nothing.
        config.LoadSettings();
        EXPECT_EQ(os.files.wholeWrites, writes + 1);
    }
}

TEST_F(Config, TheGestureButtonPickedIsStoredHandedOverAndNamedByTheTexts) {
    Write(L"[init]\r\nGestureButton=9\r\nWelcomeShown=1\r\n");
    config.FormCreate();
    EXPECT_EQ(Value(L"GestureButton"), L"0") << "out of range reads as the right button";
    EXPECT_EQ(config.ButtonTexts().chord, L"[Hold Right Click + Double Left Click]");
    EXPECT_EQ(config.ButtonTexts().holdBack,
              L"Hold back the right button while a gesture may be drawn");
    EXPECT_FALSE(config.ButtonTexts().holdBackAlways);

    config.ChoiceChange(L"GestureButton", 1);
    const TConfigButtonTexts middle = config.ButtonTexts();
    EXPECT_EQ(middle.chord, L"[Hold Middle Click + Double Left Click]");
    EXPECT_EQ(middle.holdBack, L"Hold back the middle button while a gesture may be drawn");
    EXPECT_NE(middle.helpPopup.find(L"with the middle button held"), std::wstring::npos);
    // Any button but the right one is always held back: the page shows the box ticked and fixed,
    // and says why, while the setting keeps the right button's choice.
    EXPECT_TRUE(middle.holdBackAlways);
    EXPECT_TRUE(middle.holdBackHelp.starts_with(L"Always on for the middle button"));
    EXPECT_FALSE(config.Checked(L"cbHoldBackRightButton"));
    config.FormClose();
    EXPECT_EQ(Value(L"GestureButton"), L"1");
    EXPECT_EQ(got[L"GestureButton"], L"1");
    config.ChoiceChange(L"GestureButton", 3);
    EXPECT_EQ(config.ButtonTexts().chord, L"[Hold Side Button 2 + Double Left Click]");
}

TEST_F(Config, PagesOpenAsAskedAndMinusOneKeepsTheLastOne) {
    config.FormCreate();
    EXPECT_FALSE(config.Showing());
    config.ShowPage(3);
    EXPECT_TRUE(config.Showing());
    EXPECT_EQ(config.Page(), cpDiagonals);
    config.tvGroupClick(1);
    config.FormClose();
    config.ShowPage(-1);
    EXPECT_EQ(config.Page(), cpGesturesAdvanced);
    config.ShowPage(9); // no such page: the page stays
    EXPECT_EQ(config.Page(), cpGesturesAdvanced);
}

TEST_F(Config, TheSavedControlsAreExactlyTheKeysWithAControl) {
    std::set<std::wstring> withControl;
    for (const TSetting& s : SettingsTable())
        if (s.control != TSettingControl::scNone) withControl.insert(s.key);
    const auto& saved = TFrmConfig::SavedKeys();
    EXPECT_EQ(std::set<std::wstring>(saved.begin(), saved.end()), withControl);
    EXPECT_EQ(saved.size(), withControl.size());
}

TEST_F(Config, AnEmptySlotIsNamed) {
    config.Consumers().prFadeTime = nullptr;
    config.Consumers().prExecutePause = nullptr;
    try {
        config.CheckConsumers();
        FAIL() << "no error";
    } catch (const TUserError& e) {
        EXPECT_EQ(e.Message(),
                  L"The settings are missing their consumers TFrmScratchPad.prFadeTime "
                  L"TFrmGestures.prExecutePause");
    }
}

TEST_F(Config, ThePixelPreviewDrawsBothThresholdsAboutTheCentre) {
    config.TrackBarChange(L"tbXPixel", 31);
    config.TrackBarChange(L"tbYPixel", 150);
    const TPicture& p = config.imgPixel();
    EXPECT_EQ(p.Width, 157);
    EXPECT_EQ(p.Height, 101);
    // w/2 = 78, h/2 = 50, X/2 = 15, Y/2 = 75: every division whole.
    TPicture expected(157, 101);
    TRecordingCanvas c(expected);
    c.SetPen(clBlack, 1, PenStyle::Solid);
    c.SetBrush(clWhite, BrushStyle::Solid);
    c.Rectangle({0, 0, 157, 101});
    c.MoveTo(63, 50);
    c.LineTo(93, 50);
    c.MoveTo(78, -25);
    c.LineTo(78, 125);
    EXPECT_EQ(p.ops, expected.ops);
    // At 150 % the same lengths for the eye.
    EXPECT_EQ(config.PixelPreview(144).Width, 236);
}

// --- Start with Windows ----------------------------------------------------------------------

TEST_F(Config, StartWithWindowsFollowsTheRunKeyAndIsAppliedOnClose) {
    const std::wstring quoted = L"\"" + os.system.exePath + L"\"";
    config.FormCreate();
    config.ShowPage(-1);
    EXPECT_FALSE(config.StartWithWindows());
    config.cbStartWithWindowsClick(true);
    config.FormClose();
    EXPECT_EQ(os.system.runValues,
              (std::map<std::wstring, std::wstring>{{L"Farrowglimmer", quoted}}));
    EXPECT_EQ(Value(L"StartWithWindows"), L"<missing>"); // not a settings key

    // Removed behind the program's back: the box shows it when the window opens again.
    os.system.runValues.clear();
    config.ShowPage(-1);
    EXPECT_FALSE(config.StartWithWindows());
    config.FormClose();
    EXPECT_TRUE(os.system.runValues.empty());

    // A value left by a copy elsewhere is taken over; unticking removes it.
    os.system.runValues[L"Farrowglimmer"] = L"\"D:\\Old\\Farrowglimmer.exe\"";
    config.ShowPage(-1);
    EXPECT_TRUE(config.StartWithWindows());
    config.FormClose();
    EXPECT_EQ(os.system.runValues[L"Farrowglimmer"], quoted);
    config.ShowPage(-1);
    config.cbStartWithWindowsClick(false);
    config.FormClose();
    EXPECT_TRUE(os.system.runValues.empty());
}

// The logon task stands in for the Run value while its box is ticked: never both.
TEST_F(Config, TheLogonTaskWithAdministratorRightsStandsInForTheRunValue) {
    using Map = std::map<std::wstring, std::wstring>;
    using Starts = std::vector<fake::FakeSystem::LogonStart>;
    const std::wstring quoted = L"\"" + os.system.exePath + L"\"";
    const Starts startsThisCopy{{os.system.exePath, kLogonTaskPriority, true}};
    const auto atLogon = [this] { return os.system.LogonStarts(os.system.userSid); };
    config.FormCreate();
    os.system.runValues[L"Farrowglimmer"] = quoted;

    // Without administrator rights the scheduler refuses: said so, and the Run value stays.
    config.ShowPage(-1);
    config.cbAdminAtLogonClick(true);
    EXPECT_TRUE(config.StartWithWindows());
    try {
        config.FormClose();
        FAIL() << "no error";
    } catch (const TUserError& e) {
        EXPECT_NE(e.Message().find(L"needs administrator rights"), std::wstring::npos);
    }
    EXPECT_TRUE(os.system.logonTasks.empty());
    EXPECT_EQ(os.system.runValues, (Map{{L"Farrowglimmer", quoted}}));

    // With them, the task is made and the Run value goes.
    os.system.elevated = true;
    config.ShowPage(-1);
    EXPECT_FALSE(config.AdminAtLogon());
    config.cbAdminAtLogonClick(true);
    config.FormClose();
    EXPECT_EQ(atLogon(), startsThisCopy);
    EXPECT_TRUE(os.system.runValues.empty());
    config.ShowPage(-1);
    EXPECT_TRUE(config.AdminAtLogon());
    EXPECT_TRUE(config.StartWithWindows());

    // Unticked: the task goes and the Run value comes back; unticking "Start with Windows"
    // unticks both.
    config.cbAdminAtLogonClick(false);
    config.FormClose();
    EXPECT_TRUE(os.system.logonTasks.empty());
    EXPECT_EQ(os.system.runValues, (Map{{L"Farrowglimmer", quoted}}));
    config.ShowPage(-1);
    config.cbAdminAtLogonClick(true);
    config.cbStartWithWindowsClick(false);
    EXPECT_FALSE(config.AdminAtLogon());
    config.FormClose();
    EXPECT_TRUE(os.system.logonTasks.empty());
    EXPECT_TRUE(os.system.runValues.empty());

    // A task this copy cannot remove keeps starting a copy: no Run value beside it.
    os.system.logonTasks[LogonTaskName(os.system.userSid)] =
        LogonTaskDefinition(quoted, os.system.userSid);
    os.system.elevated = false;
    config.ShowPage(-1);
    config.cbAdminAtLogonClick(false);
    EXPECT_THROW(config.FormClose(), TUserError);
    EXPECT_TRUE(os.system.runValues.empty());
}

// Two people who sign in to one computer, each ticking the box in their copy: each logon starts
// that user's own copy, at normal priority, and a user who unticks it leaves the other's task.
TEST_F(Config, EachUserHasALogonTaskOfTheirOwnAtNormalPriority) {
    using Starts = std::vector<fake::FakeSystem::LogonStart>;
    const std::wstring alice = L"S-1-5-21-1004336348-1177238915-682003330-1001";
    const std::wstring bob = L"S-1-5-21-1004336348-1177238915-682003330-1002";
    os.system.elevated = true;
    config.FormCreate();
    const auto tick = [this](const std::wstring& user, const std::wstring& exe, bool on) {
        os.system.userSid = user;
        os.system.exePath = exe;
        config.ShowPage(-1);
        config.cbAdminAtLogonClick(on);
        config.FormClose();
    };
    tick(alice, L"C:\\Users\\alice\\Tools\\Farrowglimmer.exe", true);
    tick(bob, L"C:\\Users\\bob\\Tools\\Farrowglimmer.exe", true);
    EXPECT_EQ(os.system.LogonStarts(alice),
              (Starts{{L"C:\\Users\\alice\\Tools\\Farrowglimmer.exe", kLogonTaskPriority, true}}));
    EXPECT_EQ(os.system.LogonStarts(bob),
              (Starts{{L"C:\\Users\\bob\\Tools\\Farrowglimmer.exe", kLogonTaskPriority, true}}));
    EXPECT_GE(kLogonTaskPriority, 4) << "the scheduler's normal priorities are 4 to 6";
    EXPECT_LE(kLogonTaskPriority, 6);

    // Each copy shows its own user's task; one user's unticking leaves the other's alone.
    os.system.userSid = alice;
    config.ShowPage(-1);
    EXPECT_TRUE(config.AdminAtLogon());
    tick(bob, L"C:\\Users\\bob\\Tools\\Farrowglimmer.exe", false);
    EXPECT_TRUE(os.system.LogonStarts(bob).empty());
    EXPECT_EQ(os.system.LogonStarts(alice).size(), 1u);

    // A task of an older build, or one that gives no text back, is written anew.
    os.system.userSid = alice;
    os.system.exePath = L"C:\\Users\\alice\\Tools\\Farrowglimmer.exe";
    std::wstring& text = os.system.logonTasks[LogonTaskName(alice)];
    text.erase(text.find(L"<Priority>"), std::wstring(L"<Priority>4</Priority>").size());
    EXPECT_EQ(os.system.LogonStarts(alice)[0].priority, 7) << "the scheduler's default";
    config.ShowPage(-1);
    config.FormClose();
    EXPECT_EQ(os.system.LogonStarts(alice)[0].priority, kLogonTaskPriority);
}

TEST_F(Config, ARefusedRunKeyIsReportedAndTheSettingsAreStillSaved) {
    config.FormCreate();
    config.ShowPage(-1);
    config.cbStartWithWindowsClick(true);
    config.CheckBoxClick(L"cbEnableDiagonals", true);
    os.system.registryFails = true;
    try {
        config.FormClose();
        FAIL() << "no error";
    } catch (const TUserError& e) {
        EXPECT_NE(e.Message().find(L"Run key"), std::wstring::npos);
    }
    EXPECT_EQ(Value(L"cbEnableDiagonals"), L"1");
    EXPECT_EQ(got[L"cbEnableDiagonals"], L"true");
}

} // namespace
} // namespace fg
