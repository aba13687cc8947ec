// The sender: the order, flags and spacing of synthesized key events on virtual time, the command
// script, the per-program list file, and running a program or file through the shell.
#include "KeystrokeBuilder.h"
#include "LogLines.h"
#include "actions/UnitPaste.h"
#include "app/UnitMisc.h"
#include "app/UnitUtf16.h"
#include "fakes/FakePlatform.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fg {
namespace fake {
// Lets gtest print a typed key readably in failure messages. gtest finds it by argument-dependent
// lookup, so it must sit in the fake namespace beside FakeInput.
void PrintTo(const FakeInput::Typed& t, std::ostream* os) {
    *os << "{key " << int(t.vk) << ", modifiers " << t.modifiers << "}";
}
} // namespace fake
namespace {

using Event = fake::FakeInput::Event;
// These are the flags as the fake input records them: a press carries no bits, a release carries
// the key-up bit, and the extended-key bit may be ORed onto either.
constexpr std::uint32_t kDown = 0, kUp = KEYEVENTF_KEYUP_, kExt = KEYEVENTF_EXTENDEDKEY_;

using test::Keys;

// Each test gets a fresh fake platform. The tests rely on a constructed FakePlatform being the one
// every later TPaste sends through.
class SenderTest : public ::testing::Test {
  protected:
    // The event a key sends at a virtual time, with the scan code the layout gives it.
    Event At(std::uint8_t vk, std::uint32_t flags, std::uint32_t time) {
        // MapKey with mode 0 asks the fake layout for the scan code, so expectations follow
        // whatever the fake assigns instead of hard-coding scan codes.
        return {vk, static_cast<std::uint8_t>(platform.input.MapKey(vk, 0)), flags, time};
    }
    // Collects the keys of press events only, in order, so a script's effect can be compared as a
    // plain key list whatever its timing.
    std::vector<std::uint8_t> KeysDown() const {
        std::vector<std::uint8_t> down;
        for (const Event& e : platform.input.events)
            if (!(e.flags & kUp)) down.push_back(e.vk);
        return down;
    }

    fake::FakePlatform platform;
    // Members initialise in declaration order, so platform exists before its clock is read here
    // and t0 is the time before anything is sent.
    const std::uint32_t t0 = platform.clock.now;
};

// Each modifier slot waits 10 ms before its press: Windows +10, Alt +20, Ctrl +30, Shift +40. The
// slots of absent modifiers still pass. The key goes down at +50 and up at +60, and every modifier
// is released together at +70.
TEST_F(SenderTest, CtrlShiftEscapeHoldsTheModifiersAroundTheKey) {
    TPaste paste;
    test::LogMark log;
    paste.SendKestroke(Keys(false, true, true, false, 27));
    EXPECT_EQ(platform.input.events, (std::vector<Event>{
                                         At(17, kDown, t0 + 30),
                                         At(16, kDown, t0 + 40),
                                         At(27, kDown, t0 + 50),
                                         At(27, kUp, t0 + 60),
                                         At(16, kUp, t0 + 70),
                                         At(17, kUp, t0 + 70),
                                     }));
    // The call returns only after its last wait, leaving the virtual clock at +70.
    EXPECT_EQ(platform.clock.now, t0 + 70);
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>{L"[Paste] sent Kestroke"});
    // Neither modifier nor key may stay down in the system state after the send.
    for (int vk : {16, 17, 27})
        EXPECT_FALSE(platform.input.KeyDown(vk));
}

// Presses run Windows, Alt, Ctrl, Shift; releases run in exactly the reverse order, all at +70.
TEST_F(SenderTest, AllFourModifiersGoDownWinFirstAndUpInReverse) {
    TPaste paste;
    paste.SendKestroke(Keys(true, true, true, true, 'M'));
    EXPECT_EQ(platform.input.events, (std::vector<Event>{
                                         At(91, kDown, t0 + 10),
                                         At(18, kDown, t0 + 20),
                                         At(17, kDown, t0 + 30),
                                         At(16, kDown, t0 + 40),
                                         At('M', kDown, t0 + 50),
                                         At('M', kUp, t0 + 60),
                                         At(16, kUp, t0 + 70),
                                         At(17, kUp, t0 + 70),
                                         At(18, kUp, t0 + 70),
                                         At(91, kUp, t0 + 70),
                                     }));
}

// With no modifiers, the four unused slots are still waited out. The key therefore goes down at
// +50, and the call still ends at +70.
TEST_F(SenderTest, AKeyAloneStillTakesSeventyMilliseconds) {
    TPaste paste;
    paste.SendKestroke(Keys(false, false, false, false, 116));
    EXPECT_EQ(platform.input.events,
              (std::vector<Event>{At(116, kDown, t0 + 50), At(116, kUp, t0 + 60)}));
    EXPECT_EQ(platform.clock.now, t0 + 70);
}

TEST_F(SenderTest, AtOnceTheKeystrokeIsOneBatchAroundTheModifiersTheUserHolds) {
    TPaste paste;
    // The user still holds Shift and Ctrl; the keystroke is Ctrl+Alt+Page Down.
    platform.input.Press(vk::LSHIFT);
    platform.input.Press(vk::LCONTROL);
    test::LogMark log;
    // The at-once sender submits every event in one batch with no waits. It works relative to what
    // the user already holds: it lifts extra held modifiers and adds only the missing ones.
    paste.SendKeystrokeAtOnce(Keys(true, true, false, false, 34));
    EXPECT_EQ(platform.input.batches, 1);
    EXPECT_EQ(platform.clock.now, t0) << "nothing to wait for";
    // Shift is let up around the key and pressed again; Ctrl, held already, is left alone.
    EXPECT_EQ(platform.input.events, (std::vector<Event>{
                                         At(vk::LSHIFT, kUp, t0),
                                         At(vk::MENU, kDown, t0),
                                         At(34, kDown | kExt, t0),
                                         At(34, kUp | kExt, t0),
                                         At(vk::MENU, kUp, t0),
                                         At(vk::LSHIFT, kDown, t0),
                                     }));
    // Afterwards the user's own Shift and Ctrl are down again, and the Alt the sender added is up.
    EXPECT_TRUE(platform.input.KeyDown(16) && platform.input.KeyDown(17));
    EXPECT_FALSE(platform.input.KeyDown(18));
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>{L"[Paste] sent Kestroke"});
}

// What the user's hands hold while a keystroke goes, by side: the keystroke reaches the program
// with exactly its own modifiers, no bare Alt or Windows tap opens a menu (not even when the user
// lets go afterwards), and the system's key state is the hands' again. Both senders, since either
// may run while the user holds a key.
constexpr int kModifierSides[] = {vk::LSHIFT, vk::RSHIFT, vk::LCONTROL, vk::RCONTROL,
                                  vk::LMENU,  vk::RMENU,  vk::LWIN,     vk::RWIN};
using Typed = fake::FakeInput::Typed;

TEST(HeldModifiers, TheKeystrokeGoesWithItsOwnModifiersAndTheHandsKeepTheirs) {
    using M = fake::FakeInput::Modifier;
    const struct {
        std::vector<int> held;
        TKeystrokeData keys;
        int modifiers; // as the program reads them at the key
    } cases[] = {
        {{vk::RSHIFT}, Keys(false, false, false, false, 'Z'), 0},
        {{vk::RCONTROL}, Keys(false, false, false, false, 'Z'), 0},
        {{vk::LSHIFT}, Keys(false, false, false, false, 'Z'), 0},
        {{vk::LMENU}, Keys(false, false, false, false, 'Z'), 0},
        {{vk::RMENU}, Keys(false, false, false, false, 'Z'), 0},
        {{vk::LWIN}, Keys(false, false, false, false, 'Z'), 0},
        {{vk::RWIN}, Keys(false, false, false, false, 'Z'), 0},
        {{vk::LSHIFT, vk::RSHIFT, vk::RCONTROL}, Keys(false, false, false, false, 'Z'), 0},
        // Held on the side the sender would not press: left as it is, and the key has it.
        {{vk::RCONTROL}, Keys(false, true, false, false, 'Z'), M::Ctrl},
        {{vk::RMENU, vk::RSHIFT}, Keys(true, false, false, false, 'F'), M::Alt},
        {{vk::LCONTROL}, Keys(false, true, true, false, 'C'), M::Ctrl | M::Shift},
    };
    // Every case runs through both senders on its own fake platform, so keys held in one case
    // never carry into the next.
    for (const bool atOnce : {true, false}) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(std::to_string(i) + (atOnce ? " at once" : " with pauses"));
            fake::FakePlatform os;
            for (int vk : cases[i].held)
                os.input.Press(vk);
            TPaste paste;
            if (atOnce)
                paste.SendKeystrokeAtOnce(cases[i].keys);
            else
                paste.SendKestroke(cases[i].keys);
            // Typed records each non-modifier key as the receiving program sees it, with the
            // modifiers in effect at that moment. A single entry means nothing else reached the
            // program.
            EXPECT_EQ(os.input.typed,
                      (std::vector<Typed>{
                          {static_cast<std::uint8_t>(cases[i].keys.key), cases[i].modifiers}}));
            // Hands tracks what the user physically holds. The system key state must match it for
            // every side-specific modifier once the send is over.
            for (int vk : kModifierSides)
                EXPECT_EQ(os.input.KeyDown(vk), os.input.Hands(vk)) << vk;
            // The let-go happens after the send, so the two counters below also cover what the
            // release itself might trigger.
            for (int vk : cases[i].held)
                os.input.Release(vk);
            EXPECT_EQ(os.input.menuActivations, 0);
            EXPECT_EQ(os.input.startMenuOpens, 0);
        }
    }
}

// The user lets go of the held right Shift at any moment around a keystroke that lacks it: it is
// never left pressed, and the key never goes with it.
TEST(HeldModifiers, ALetGoAtAnyMomentLeavesNothingPressed) {
    for (const bool atOnce : {true, false}) {
        // The release times straddle the sender's events. For the paused sender, 49, 50 and 55
        // fall around the key press at +50, and 60 and 70 around its release and the final
        // modifier step.
        for (const std::uint32_t after : {0u, 5u, 10u, 49u, 50u, 55u, 60u, 70u, 100u}) {
            SCOPED_TRACE(std::to_string(after) + (atOnce ? " at once" : " with pauses"));
            fake::FakePlatform os;
            TPaste paste;
            os.input.Press(vk::RSHIFT);
            // ReleaseAt schedules the user's release on the virtual clock, so it takes effect
            // whenever the sender's own sleeps carry the clock past that moment.
            os.input.ReleaseAt(vk::RSHIFT, os.clock.now + after);
            // The sender's own waits move time; the user's release falls where it falls.
            if (atOnce) {
                // The at-once sender never waits, so the clock is moved first. This puts its batch
                // after the releases scheduled at 0 to 50 and before those at 55 and later.
                os.clock.Sleep(50);
                paste.SendKeystrokeAtOnce(Keys(false, false, false, false, 'Z'));
            } else {
                paste.SendKestroke(Keys(false, false, false, false, 'Z'));
            }
            // Enough time passes that every scheduled release has happened before the state is
            // checked.
            os.clock.Sleep(200);
            EXPECT_FALSE(os.input.KeyDown(vk::SHIFT));
            EXPECT_EQ(os.input.typed, (std::vector<Typed>{{'Z', 0}}));
        }
    }
}

TEST_F(SenderTest, OnlyTheNavigationKeysWithKeypadTwinsAreExtended) {
    TPaste paste;
    // 0x121 has the same low byte as 33, yet it is not sent extended. The choice therefore depends
    // on the whole value, even though only the low byte is sent as the key.
    const std::map<std::uint16_t, bool> extended{
        {33, true}, {34, true},  {35, true},  {36, true},  {37, true},  {38, false},
        {39, true}, {40, false}, {45, false}, {46, false}, {13, false}, {0x121, false},
    };
    for (const auto& [key, ext] : extended) {
        SCOPED_TRACE(key);
        platform.input.events.clear();
        paste.SendKestroke(Keys(false, false, false, false, key));
        ASSERT_EQ(platform.input.events.size(), 2u);
        EXPECT_EQ(platform.input.events[0].vk, key & 0xFF); // the low byte is the key
        EXPECT_EQ(platform.input.events[0].flags, ext ? kExt : kDown);
        EXPECT_EQ(platform.input.events[1].flags, (ext ? kExt : kDown) | kUp);
    }
}

// A French layout: the key that types "A" is the one the US layout calls Q, and so on; and a
// layout that types no Latin letters at all.
class LayoutInput : public fake::FakeInput {
  public:
    using FakeInput::FakeInput;
    // Returns -1 for every character when latinless is set. Otherwise it swaps A with Q and W with
    // Z, sends M to 0xBA with 0x100 added in the high byte, and leaves all other characters to the
    // base fake.
    std::int16_t CharToVirtualKey(wchar_t c) override {
        if (latinless) return -1;
        static const std::map<wchar_t, wchar_t> azerty{
            {L'A', L'Q'}, {L'Q', L'A'}, {L'W', L'Z'}, {L'Z', L'W'}, {L'M', 0xBA}};
        const auto it = azerty.find(c);
        const int vk = it == azerty.end() ? FakeInput::CharToVirtualKey(c) : 0x100 | it->second;
        return static_cast<std::int16_t>(vk);
    }
    bool latinless = false;
};

// Installs this layout as the platform's input, so from here on the events are read from layout,
// not from platform.input.
TEST_F(SenderTest, ALetterGoesToTheKeyThatTypesItInTheLayout) {
    LayoutInput layout(platform.clock);
    Platform p = Os();
    p.input = &layout;
    InstallPlatform(p);
    TPaste paste;
    const std::map<std::uint16_t, std::uint8_t> sent{
        {'A', 'Q'}, {'Q', 'A'}, {'M', 0xBA}, {'B', 'B'}};
    for (const auto& [key, vk] : sent) {
        layout.events.clear();
        paste.SendKestroke(Keys(false, true, false, false, key));
        // There are four events: Ctrl down, letter down, letter up, Ctrl up. Index 1 is therefore
        // the letter, carrying only the low byte of the layout's answer.
        ASSERT_EQ(layout.events.size(), 4u);
        EXPECT_EQ(layout.events[1].vk, vk) << key;
    }
    // Without a key for the Latin letter the letter's own code goes, which such layouts share.
    layout.latinless = true;
    layout.events.clear();
    paste.SendKestroke(Keys(false, true, false, false, 'C'));
    EXPECT_EQ(layout.events.at(1).vk, 'C');
}

// Each dedicated sender presses, waits 30 ms, releases, and waits 10 ms more, so the clock ends 40
// ms after the start. The Enter and Space senders log nothing.
TEST_F(SenderTest, PerKeySendersHoldTheKey30MsAndSayWhatTheySend) {
    const struct {
        void (TPaste::*send)();
        std::uint8_t vk;
        std::vector<std::wstring> log;
    } cases[] = {
        {&TPaste::SendTAB, 9, {L"sending tab", L"sent tab"}},
        {&TPaste::SendENTER, 13, {}},
        {&TPaste::SendDELETE, 46, {L"sending del", L"sent del"}},
        {&TPaste::SendHOME, 36, {L"sending VK_HOME", L"sent VK_HOME"}},
        {&TPaste::SendBACKSPACE, 8, {L"sending back", L"sent back"}},
        {&TPaste::SendEND, 35, {L"sending end", L"sent end"}},
        {&TPaste::SendINSERT, 45, {L"sending INSERT", L"sent INSERT"}},
        {&TPaste::SendUP, 38, {L"sending VK_UP", L"sent VK_UP"}},
        {&TPaste::SendDOWN, 40, {L"sending VK_DOWN", L"sent VK_DOWN"}},
        {&TPaste::SendLEFT, 37, {L"sending VK_LEFT", L"sent VK_LEFT"}},
        {&TPaste::SendRIGHT, 39, {L"sending VK_RIGHT", L"sent VK_RIGHT"}},
        {&TPaste::SendSPACE, 32, {}},
    };
    TPaste paste;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vk);
        platform.input.events.clear();
        const std::uint32_t t = platform.clock.now;
        test::LogMark log;
        (paste.*c.send)();
        EXPECT_EQ(platform.input.events,
                  (std::vector<Event>{At(c.vk, kDown, t), At(c.vk, kUp, t + 30)}));
        EXPECT_EQ(platform.clock.now, t + 40);
        std::vector<std::wstring> expected;
        for (const std::wstring& line : c.log)
            expected.push_back(L"[Paste] " + line);
        EXPECT_EQ(log.Messages(), expected);
    }
}

TEST_F(SenderTest, ScriptSendsTabWaitsAndSendsEnterButTypesNoText) {
    TPaste paste;
    test::LogMark log;
    // Trace: Hello is plain text and sends nothing. Tab has 60 ms before it and takes 40 ms
    // itself, ending at +100. The wait adds 100 ms. Enter again has 60 ms before it, going down at
    // +260, and the script ends at +300.
    paste.SendTextWithKeystrokes(L"[KEYS]Hello[TAB][wait][Enter]");
    EXPECT_EQ(platform.input.events, (std::vector<Event>{
                                         At(9, kDown, t0 + 60),
                                         At(9, kUp, t0 + 90),
                                         At(13, kDown, t0 + 100 + 100 + 60),
                                         At(13, kUp, t0 + 100 + 100 + 90),
                                     }));
    EXPECT_EQ(platform.clock.now, t0 + 300);
    // Only Tab logs; the Enter sender is silent, as the per-key test shows.
    EXPECT_EQ(log.Messages(),
              (std::vector<std::wstring>{L"[Paste] sending tab", L"[Paste] sent tab"}));
}

TEST_F(SenderTest, ScriptCommands) {
    const struct {
        const wchar_t* script;
        std::vector<std::uint8_t> keys;
    } cases[] = {
        {L"[KEYS][ TAB]", {9}}, // blanks after "[" are dropped
        {L"[KEYS][TAB ]", {}},  // blanks before "]" are not
        {L"[KEYS][tAb]", {9}},
        {L"[KEYS][TABS]", {}},
        {L"[KEYS][TAB", {}}, // "[" without "]"
        {L"[KEYS]TAB]", {}},
        {L"[KEYS][x[y[TAB]z", {9}}, // the last "[" before the first "]"
        {L"[KEYS]a]b[TAB]", {9}},
        {L"[TAB]", {}},        // the header alone
        {L"xxxxxx[TAB]", {9}}, // the header is not read
        {L"[KEYS][CLIPBRD][DATE \"dd/mm/yyyy\"][unknown]text", {}},
        {L"[KEYS][DEL][HOME][BACK][END][INS][UP][DOWN][LEFT][RIGHT][SPACE][ENTER]",
         {46, 36, 8, 35, 45, 38, 40, 37, 39, 32, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TPaste paste;
        platform.input.events.clear();
        paste.SendTextWithKeystrokes(c.script);
        // Commands send their keys in script order. None is extended, not even the arrows that the
        // plain keystroke sender marks extended.
        EXPECT_EQ(KeysDown(), c.keys);
        for (const Event& e : platform.input.events)
            EXPECT_EQ(e.flags & kExt, 0u);
        // No command in these scripts opens anything through the shell.
        EXPECT_TRUE(platform.system.shellOpened.empty());
    }
}

// Both spellings of the clear command empty the clipboard. With the clipboard locked, a TUserError
// leaves the script, so the Tab after it is never sent and the clipboard keeps its text.
TEST_F(SenderTest, ClearEmptiesTheClipboardAndALockedOneEndsTheScript) {
    TPaste paste;
    for (const wchar_t* script : {L"[KEYS][clear clipboard]", L"[KEYS][CLEAR]"}) {
        platform.desktop.clipboard = L"kept?";
        paste.SendTextWithKeystrokes(script);
        EXPECT_EQ(platform.desktop.clipboard, L"");
    }
    platform.desktop.clipboard = L"held";
    platform.desktop.clipboardLocked = true;
    EXPECT_THROW(paste.SendTextWithKeystrokes(L"[KEYS][CLEAR][TAB]"), TUserError);
    EXPECT_TRUE(platform.input.events.empty()); // the rest of the script is abandoned
    EXPECT_EQ(platform.desktop.clipboard, L"held");
    // Nothing but "CLEAR" touches the clipboard.
    EXPECT_NO_THROW(paste.SendTextWithKeystrokes(L"[KEYS][CLIPBRD][TAB]"));
}

// The shell with the owner window it was given.
class OwnerShell : public fake::FakeSystem {
  public:
    // Records the owner window of each shell call, then defers to the base fake so that
    // shellOpened is still filled.
    std::intptr_t ShellOpen(HWindow owner, const std::wstring& file) override {
        owners.push_back(owner);
        return FakeSystem::ShellOpen(owner, file);
    }
    std::vector<HWindow> owners;
};

// RUN takes everything from after its bracket to the end of the script as the target, brackets
// included. Scanning still goes on, so the later brackets are read as commands: 1 is unknown and
// TAB presses Tab.
TEST_F(SenderTest, RunOpensTheWholeRestAndGoesOnAtTheNextBracket) {
    OwnerShell shell;
    Platform p = Os();
    p.system = &shell;
    InstallPlatform(p);
    TPaste paste;
    paste.SendTextWithKeystrokes(L"[KEYS][RUN]C:\\Games[1]\\x.exe");
    EXPECT_EQ(shell.shellOpened, std::vector<std::wstring>{L"C:\\Games[1]\\x.exe"});
    EXPECT_EQ(shell.owners, std::vector<HWindow>{0});
    EXPECT_TRUE(platform.input.events.empty()); // "[1]" is an unknown command

    // RunOwner becomes the owner passed to later shell calls; until it is set, calls get 0.
    paste.RunOwner = 0x4242;
    // ShellRun trims the blank after the bracket, so the shell sees the target starting at
    // notepad.exe.
    paste.SendTextWithKeystrokes(L"[KEYS][run] notepad.exe [TAB]");
    EXPECT_EQ(shell.shellOpened.back(), L"notepad.exe [TAB]");
    EXPECT_EQ(shell.owners.back(), 0x4242u);
    EXPECT_EQ(KeysDown(), std::vector<std::uint8_t>{9});
}

// Gives each test the list path in the data directory and direct access to the fake file's bytes.
// Bytes throws through at when no file exists at that path.
class PasteListTest : public SenderTest {
  protected:
    const std::wstring path = GetDataPath() + L"exepaste.ini";
    std::vector<std::uint8_t> Bytes() { return platform.files.files.at(path); }
    void Put(std::vector<std::uint8_t> bytes) { platform.files.files[path] = std::move(bytes); }
    static std::vector<std::uint8_t> Ascii(const std::string& s) { return {s.begin(), s.end()}; }
};

// A TPaste made and destroyed with no list file present leaves an empty file behind.
TEST_F(PasteListTest, AfterTheFirstRunAnEmptyFileExists) {
    { TPaste paste; }
    EXPECT_EQ(Bytes(), std::vector<std::uint8_t>{});
}

// Lines split on LF with CR stripped, and name lookup ignores case. A number that is not a method,
// such as 9, text such as abc, or a line without an equals sign gives the default method.
TEST_F(PasteListTest, AnExistingFileIsKeptAsLoaded) {
    const std::vector<std::uint8_t> file =
        Ascii("notepad.exe=2\nWord.exe=0\r\nx.exe=9\ny.exe=abc\nno entry");
    Put(file);
    {
        TPaste paste;
        EXPECT_EQ(paste.EXEPasteList(),
                  (std::vector<std::wstring>{L"notepad.exe=2", L"Word.exe=0", L"x.exe=9",
                                             L"y.exe=abc", L"no entry"}));
        EXPECT_EQ(paste.GetPasteMethod(L"NOTEPAD.EXE"), PASTE_MIMIC);
        EXPECT_EQ(paste.GetPasteMethod(L"word.exe"), PASTE_CTRL_V);
        for (const wchar_t* name : {L"x.exe", L"y.exe", L"no entry", L"other.exe", L""})
            EXPECT_EQ(paste.GetPasteMethod(name), PASTE_DEFAULT) << name;
    }
    // An unchanged list is not rewritten: the bytes match exactly, mixed line endings included.
    EXPECT_EQ(Bytes(), file);
}

// A leading FF FE means UTF-16, and EF BB BF means UTF-8. In UTF-8 a lone C3 before the equals
// sign becomes U+FFFD. With no marker the bytes are read as ANSI, where E9 gives é. A bare CR ends
// a line, so CR CR yields an empty line.
TEST_F(PasteListTest, FilesInEachEncodingAreRead) {
    std::vector<std::uint8_t> utf16{0xFF, 0xFE};
    AppendUtf16Le(L"caf\u00e9.exe=1\r\n\u65e5\u672c.exe=3\r\n", utf16);
    const struct {
        std::vector<std::uint8_t> bytes;
        std::vector<std::wstring> lines;
    } cases[] = {
        {utf16, {L"caf\u00e9.exe=1", L"\u65e5\u672c.exe=3"}},
        {{0xEF, 0xBB, 0xBF, 'c',  'a',  'f', 0xC3, 0xA9, '=',  '1',
          '\r', '\n', 0xE6, 0x97, 0xA5, '=', '3',  '\r', 0xC3, '='},
         {L"caf\u00e9=1", L"\u65e5=3", L"\ufffd="}},
        {{'c', 'a', 'f', 0xE9, '=', '1', '\r', '\r', 'x'}, {L"caf\u00e9=1", L"", L"x"}}, // ANSI
    };
    for (const auto& c : cases) {
        Put(c.bytes);
        TPaste paste;
        EXPECT_EQ(paste.EXEPasteList(), c.lines);
    }
}

// An existing entry keeps its position but takes the newly given spelling and number, for example
// WORD.EXE=3. A new name goes at the end with its number, 5 here. By the time the object is gone
// the list is saved, and a fresh TPaste reads it back.
TEST_F(PasteListTest, AChangedListIsWrittenWholeAndReadsBack) {
    Put(Ascii("Word.exe=0\r\nnotepad.exe=2\r\n"));
    {
        TPaste paste;
        paste.AssignPaste(L"WORD.EXE", PASTE_CLIPBOARD);
        paste.AssignPaste(L"caf\u00e9.exe", PASTE_DISABLED);
    }
    TPaste again;
    EXPECT_EQ(again.EXEPasteList(),
              (std::vector<std::wstring>{L"WORD.EXE=3", L"notepad.exe=2", L"caf\u00e9.exe=5"}));
    EXPECT_EQ(again.GetPasteMethod(L"word.exe"), PASTE_CLIPBOARD);
}

// A list file that exists but cannot be read.
class UnreadableFiles : public fake::FakeFileSystem {
  public:
    // Fails every read while the entry stays in the map, so the file exists but yields nothing.
    bool ReadAll(const std::wstring&, std::vector<std::uint8_t>&) override { return false; }
};

// An existing file that cannot be read is not overwritten with an empty list. Next, with no file
// and the path read-only, creating the file fails, and exactly one log line begins with the path.
TEST_F(PasteListTest, AFileThatCannotBeReadIsLeftAloneAndAFailedWriteIsLogged) {
    UnreadableFiles files;
    files.files[path] = Ascii("notepad.exe=2");
    Platform p = Os();
    p.files = &files;
    InstallPlatform(p);
    { TPaste paste; }
    EXPECT_EQ(files.files.at(path), Ascii("notepad.exe=2"));

    p.files = &platform.files;
    InstallPlatform(p);
    platform.files.readOnly.insert(path);
    test::LogMark log;
    { TPaste paste; }
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].rfind(L"[Paste] Unable to write to " + path, 0), 0u);
}

// Each setter replaces the previous default method rather than combining with it. The once-flags
// are separate from the default, and ClearOnceFlags resets both of them.
TEST_F(PasteListTest, PasteMethodsExcludeEachOther) {
    TPaste paste;
    EXPECT_EQ(paste.GetDefaultPasteMethod(), PASTE_DEFAULT);
    const struct {
        void (TPaste::*set)();
        TPasteMethod method;
    } cases[] = {{&TPaste::SetClipboardOnly, PASTE_CLIPBOARD},
                 {&TPaste::SetUsePaste, PASTE_CTRL_V},
                 {&TPaste::SetUsePasteSI, PASTE_SHIFT_INS},
                 {&TPaste::SetMimicTyping, PASTE_MIMIC},
                 {&TPaste::SetClipboardOnly, PASTE_CLIPBOARD}};
    for (const auto& c : cases) {
        (paste.*c.set)();
        EXPECT_EQ(paste.GetDefaultPasteMethod(), c.method);
    }
    EXPECT_TRUE(paste.GetClipboardOnly());
    paste.SetKeyboardMimicOnce();
    paste.SetUsePasteCVOnce();
    EXPECT_TRUE(paste.GetKeyboardMimicOnce());
    paste.ClearOnceFlags();
    EXPECT_FALSE(paste.GetKeyboardMimicOnce() || paste.PasteCVOnce);
}

// The reference is bound after platform, in declaration order, so it points at that platform's
// system fake.
class ShellRunTest : public ::testing::Test {
  protected:
    fake::FakePlatform platform;
    fake::FakeSystem& system = platform.system;
};

// Blanks and line breaks are trimmed at both ends, and the recorded last error is reset to 0 when
// the open succeeds. Input that is blank or empty opens nothing and still returns 0.
TEST_F(ShellRunTest, TrimsAndOpensThroughTheShell) {
    system.lastError = 5;
    EXPECT_EQ(ShellRun(0, L"  C:\\My Files\\a.txt \r\n"), 0u);
    EXPECT_EQ(system.shellOpened, std::vector<std::wstring>{L"C:\\My Files\\a.txt"});
    EXPECT_TRUE(system.started.empty());
    EXPECT_EQ(system.lastError, 0u);

    EXPECT_EQ(ShellRun(0, L" \r\n\t "), 0u);
    EXPECT_EQ(ShellRun(0, L""), 0u);
    EXPECT_EQ(system.shellOpened.size(), 1u); // blanks only open nothing
}

// When the shell answers 31, ShellRun starts the target as a process instead. A path containing
// blanks is wrapped in quotes, one without is left bare, and an already quoted command line passes
// unchanged.
TEST_F(ShellRunTest, WhatTheShellRefusesIsStartedAsOneProgram) {
    platform.files.files[L"C:\\My Tools\\tool.exe"] = {};
    platform.files.files[L"C:\\Tools\\x.exe"] = {};
    system.shellAnswer = 31; // no program is associated with it
    EXPECT_EQ(ShellRun(0, L"C:\\My Tools\\tool.exe\n"), 0u);
    EXPECT_EQ(ShellRun(0, L"C:\\Tools\\x.exe"), 0u);
    EXPECT_EQ(ShellRun(0, L"\"C:\\My Tools\\tool.exe\" -q"), 0u); // quoted already: as it stands
    EXPECT_EQ(system.started, (std::vector<fake::FakeSystem::Started>{
                                  {L"\"C:\\My Tools\\tool.exe\"", 0x20 | 0x200, false},
                                  {L"C:\\Tools\\x.exe", 0x20 | 0x200, false},
                                  {L"\"C:\\My Tools\\tool.exe\" -q", 0x20 | 0x200, false}}));

    // Any other failing answer, such as 2, is returned as it stands, and only the shell attempt is
    // recorded.
    system.shellAnswer = 2;
    EXPECT_EQ(ShellRun(0, L"C:\\missing.exe"), 2u);
    EXPECT_EQ(system.shellOpened.back(), L"C:\\missing.exe");
}

// The shell cannot find the program, and nothing else may start in its place: unquoted, process
// creation would try the path up to each blank ("C:\Program.exe", "C:\Program Files\Some.exe").
TEST_F(ShellRunTest, AProgramPlantedAtABlankOfAMissingPathNeverStarts) {
    const std::wstring path = L"C:\\Program Files\\Some App\\app.exe";
    const wchar_t* const planted[] = {L"C:\\Program.exe", L"C:\\Program Files\\Some.exe"};
    for (const wchar_t* plant : planted) {
        fake::FakePlatform os;
        os.files.files[plant] = {};
        os.system.shellAnswer = 2; // SE_ERR_FNF
        // Both routes, ShellRun directly and RUN in a script, try the shell with the whole path.
        // Neither may fall back to starting a process when the answer is 2.
        EXPECT_EQ(ShellRun(0, L" " + path + L"\r\n"), 2u) << plant;
        TPaste paste; // the route of program actions without parameters
        paste.SendTextWithKeystrokes(L"[KEYS][RUN]" + path);
        EXPECT_EQ(os.system.shellOpened, (std::vector<std::wstring>{path, path})) << plant;
        EXPECT_TRUE(os.system.ran.empty()) << plant << " started";
    }
}

// RunProcess adds 0x200 to the flags it is given. It returns 0 when the program starts and 2 when
// the program file is absent from the fake file system. Otherwise it returns the start error, 740
// here.
TEST_F(ShellRunTest, RunProcessStartsInANewGroupWithoutWaiting) {
    platform.files.files[L"a.exe"] = {};
    EXPECT_EQ(RunProcess(L"a.exe b", 0x08000000), 0u);
    EXPECT_EQ(system.started,
              (std::vector<fake::FakeSystem::Started>{{L"a.exe b", 0x08000000 | 0x200, false}}));
    EXPECT_EQ(RunProcess(L"b.exe", 0x20), 2u);
    system.startError = 740;
    EXPECT_EQ(RunProcess(L"a.exe", 0x20), 740u);
}

} // namespace
} // namespace fg
