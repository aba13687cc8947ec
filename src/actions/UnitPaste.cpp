#include "actions/UnitPaste.h"

#include "app/UnitExeList.h"
#include "app/UnitFrmDebug.h"
#include "app/UnitMisc.h"
#include "app/UnitSaveFile.h"
#include "app/UnitToken.h"
#include "platform/Errors.h"
#include "platform/Platform.h"

#include <array>

namespace fg {

namespace {

constexpr const wchar_t* kListName = L"exepaste.ini";

void Log(const std::wstring& s) {
    AppendLog(L"[Paste] " + s);
}

// One key event with the scan code the layout gives the key.
void Key(std::uint8_t vk, std::uint32_t flags) {
    IInput& input = *Os().input;
    constexpr std::uint32_t kVirtualKeyToScanCode = 0;
    input.KeyEvent(vk, static_cast<std::uint8_t>(input.MapKey(vk, kVirtualKeyToScanCode)), flags);
}

void Pause(std::uint32_t ms) {
    Os().clock->Sleep(ms);
}

// A letter goes to the key that types it in the current layout; a layout that has no key for
// the Latin letter (Cyrillic, Greek) keeps the letter's own code, which its letter keys share.
std::uint8_t MainKey(std::uint16_t key) {
    if (key >= 'A' && key <= 'Z') {
        const std::int16_t typed = Os().input->CharToVirtualKey(static_cast<wchar_t>(key));
        if ((typed & 0xFF) != 0xFF) return static_cast<std::uint8_t>(typed & 0xFF);
    }
    return static_cast<std::uint8_t>(key & 0xFF);
}

// The keys that go with the extended-key flag; UP, DOWN, INSERT and DELETE deliberately go
// without it.
bool IsExtended(std::uint16_t key) {
    return (key >= 33 && key <= 37) || key == 39;
}

void SendKey(std::uint8_t vk, const wchar_t* sending, const wchar_t* sent) {
    if (sending) Log(sending);
    Key(vk, 0);
    Pause(30);
    Key(vk, KEYEVENTF_KEYUP_);
    Pause(10);
    if (sent) Log(sent);
}

// The keys the command script names, each pressed and released on its own, with the lines
// logged around it (none for ENTER and SPACE).
struct TScriptKey {
    const wchar_t* command;
    std::uint8_t vk;
    const wchar_t* sending;
    const wchar_t* sent;
};

constexpr TScriptKey kScriptKeys[] = {
    {L"TAB", 9, L"sending tab", L"sent tab"},
    {L"ENTER", 13, nullptr, nullptr},
    {L"DEL", 46, L"sending del", L"sent del"},
    {L"HOME", 36, L"sending VK_HOME", L"sent VK_HOME"},
    {L"BACK", 8, L"sending back", L"sent back"},
    {L"END", 35, L"sending end", L"sent end"},
    {L"INS", 45, L"sending INSERT", L"sent INSERT"},
    {L"UP", 38, L"sending VK_UP", L"sent VK_UP"},
    {L"DOWN", 40, L"sending VK_DOWN", L"sent VK_DOWN"},
    {L"LEFT", 37, L"sending VK_LEFT", L"sent VK_LEFT"},
    {L"RIGHT", 39, L"sending VK_RIGHT", L"sent VK_RIGHT"},
    {L"SPACE", 32, nullptr, nullptr},
};

const TScriptKey* FindScriptKey(const std::wstring& command) {
    for (const TScriptKey& key : kScriptKeys)
        if (command == key.command) return &key;
    return nullptr;
}

void SendScriptKey(const std::wstring& command) {
    const TScriptKey* key = FindScriptKey(command);
    if (key) SendKey(key->vk, key->sending, key->sent);
}

std::wstring AsciiUpper(std::wstring s) {
    for (wchar_t& c : s)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return s;
}

} // namespace

TPaste::TPaste() : listPath(GetDataPath() + kListName) {
    LoadPasteList();
}

TPaste::~TPaste() {
    SavePasteList();
}

void TPaste::LoadPasteList() {
    IFileSystem& files = *Os().files;
    if (!files.Exists(listPath)) return;
    if (!files.ReadAll(listPath, loadedBytes)) {
        // Written back at exit it would lose what the file holds.
        loadFailed = true;
        loadedBytes.clear();
        Log(L"Unable to read " + listPath + L"; it is left as it is");
        return;
    }
    TListText list = DecodeListText(loadedBytes);
    pasteLines = std::move(list.lines);
    pasteEncoding = list.encoding;
}

void TPaste::SavePasteList() {
    if (loadFailed) return;
    std::vector<std::uint8_t> bytes = loadedBytes;
    if (listChanged) bytes = EncodeListText({pasteLines, pasteEncoding});
    // The program is ending: the log is all that is left to tell.
    std::wstring error;
    if (!SaveFileWhole(*Os().files, listPath, bytes, error))
        Log(L"Unable to write to " + listPath + L": " + error);
}

namespace {

TKeyInput Input(std::uint8_t vk, std::uint32_t flags) {
    constexpr std::uint32_t kVirtualKeyToScanCode = 0;
    return {vk, static_cast<std::uint8_t>(Os().input->MapKey(vk, kVirtualKeyToScanCode)), flags};
}

// A modifier of a keystroke: the key the sender presses when the keystroke needs it, and the two
// keys a hand may hold, each with the code and flag that name that key alone. The right Shift,
// Ctrl and Alt are told from the left ones by the extended-key flag (VK_RCONTROL without it is the
// left Ctrl; so is VK_RSHIFT the left Shift under Wine and on older Windows); the right Windows key
// has a code of its own.
struct TSide {
    std::uint8_t vk;
    std::uint32_t flags;
};
struct TModifierKeys {
    std::uint8_t pressed;
    TSide sides[2];
    // Letting it up alone would be a bare tap: Alt's opens the menu of the program in front, the
    // Windows key's the Start menu.
    bool tapOpensMenu;
};
constexpr TModifierKeys kModifierKeys[] = {
    {vk::LWIN, {{vk::LWIN, 0}, {vk::RWIN, 0}}, true},
    {vk::MENU, {{vk::LMENU, 0}, {vk::RMENU, KEYEVENTF_EXTENDEDKEY_}}, true},
    {vk::CONTROL, {{vk::LCONTROL, 0}, {vk::RCONTROL, KEYEVENTF_EXTENDEDKEY_}}, false},
    {vk::SHIFT, {{vk::LSHIFT, 0}, {vk::RSHIFT, KEYEVENTF_EXTENDEDKEY_}}, false},
};

std::array<bool, 4> Wanted(const TKeystrokeData& hk) {
    return {hk.win, hk.alt, hk.ctrl, hk.shft};
}

bool EitherSideDown(const TModifierKeys& m) {
    IInput& input = *Os().input;
    return input.KeyDown(m.sides[0].vk) || input.KeyDown(m.sides[1].vk);
}

// A key event between an Alt or Windows key's press and its release, so that the release is no
// bare tap. The code keyboard layouts give a key without a function does nothing else.
void AddMask(std::vector<TKeyInput>& events) {
    events.push_back(Input(vk::NONE, 0));
    events.push_back(Input(vk::NONE, KEYEVENTF_KEYUP_));
}

// What goes around a keystroke's main key so that it reaches the program with exactly its own
// modifiers, and afterwards leaves the keyboard as the user's hands hold it: every modifier key
// held (either side) that the keystroke lacks is let up before and pressed again after; a modifier
// it needs that nobody holds is pressed before and let up after; one it needs that is held stays
// as it is. Read from the system's state, so it must go at once: the events around the key enter
// the input stream in one batch, which no key of the user's can come between (a release before it
// is read here, one after it lets up the key pressed again).
struct TAround {
    std::vector<TKeyInput> before, after;
};

TAround AroundKey(const TKeystrokeData& hk) {
    const std::array<bool, 4> wanted = Wanted(hk);
    std::vector<TKeyInput> ups, pressesBack, ownDowns, ownUps;
    bool masked = false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const TModifierKeys& m = kModifierKeys[i];
        bool held = false;
        for (const TSide& side : m.sides) {
            if (!Os().input->KeyDown(side.vk)) continue;
            held = true;
            if (wanted[i]) continue;
            masked = masked || m.tapOpensMenu;
            ups.push_back(Input(side.vk, side.flags | KEYEVENTF_KEYUP_));
            pressesBack.insert(pressesBack.begin(), Input(side.vk, side.flags));
        }
        if (wanted[i] && !held) {
            ownDowns.push_back(Input(m.pressed, 0));
            ownUps.insert(ownUps.begin(), Input(m.pressed, KEYEVENTF_KEYUP_));
        }
    }
    TAround around;
    // The user's Alt or Windows key went down before; a key between it and the release here, and
    // between the press here and the user's own release, keeps both from being a bare tap.
    if (masked) AddMask(around.before);
    around.before.insert(around.before.end(), ups.begin(), ups.end());
    around.before.insert(around.before.end(), ownDowns.begin(), ownDowns.end());
    around.after = ownUps;
    around.after.insert(around.after.end(), pressesBack.begin(), pressesBack.end());
    if (masked) AddMask(around.after);
    return around;
}

// The keystroke's main key with what goes around it, as one batch.
std::vector<TKeyInput> Batch(const TAround& around, std::uint8_t key, std::uint32_t extended) {
    std::vector<TKeyInput> events = around.before;
    events.push_back(Input(key, extended));
    events.push_back(Input(key, extended | KEYEVENTF_KEYUP_));
    events.insert(events.end(), around.after.begin(), around.after.end());
    return events;
}

} // namespace

void TPaste::SendKestroke(const TKeystrokeData& hk) {
    TimingMark(L"sending");
    const std::array<bool, 4> wanted = Wanted(hk);
    std::vector<std::uint8_t> pressed;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        Pause(10);
        // One the user holds already is left as the hand has it: let go here, it would be up
        // while the hand still holds it.
        if (!wanted[i] || EitherSideDown(kModifierKeys[i])) continue;
        Key(kModifierKeys[i].pressed, 0);
        pressed.push_back(kModifierKeys[i].pressed);
    }
    Pause(10);
    const std::uint8_t key = MainKey(hk.key);
    const std::uint32_t extended = IsExtended(hk.key) ? KEYEVENTF_EXTENDEDKEY_ : 0;
    const TAround around = AroundKey(hk);
    TimingMark(L"key down");
    if (around.before.empty() && around.after.empty()) {
        Key(key, extended);
        Pause(10);
        Key(key, extended | KEYEVENTF_KEYUP_);
    } else {
        // A modifier the user holds that the keystroke lacks: it is let up and pressed again in
        // the same batch as the key, so a release of the user's cannot fall between.
        Os().input->KeyEvents(Batch(around, key, extended));
        Pause(10);
    }
    Pause(10);
    for (auto vk = pressed.rbegin(); vk != pressed.rend(); ++vk)
        Key(*vk, KEYEVENTF_KEYUP_);
    Log(L"sent Kestroke");
}

void TPaste::SendKeystrokeAtOnce(const TKeystrokeData& hk) {
    TimingMark(L"sending");
    const std::vector<TKeyInput> batch =
        Batch(AroundKey(hk), MainKey(hk.key), IsExtended(hk.key) ? KEYEVENTF_EXTENDEDKEY_ : 0);
    TimingMark(L"key down");
    Os().input->KeyEvents(batch);
    Log(L"sent Kestroke");
}

void TPaste::SendTAB() {
    SendScriptKey(L"TAB");
}
void TPaste::SendENTER() {
    SendScriptKey(L"ENTER");
}
void TPaste::SendDELETE() {
    SendScriptKey(L"DEL");
}
void TPaste::SendHOME() {
    SendScriptKey(L"HOME");
}
void TPaste::SendBACKSPACE() {
    SendScriptKey(L"BACK");
}
void TPaste::SendEND() {
    SendScriptKey(L"END");
}
void TPaste::SendINSERT() {
    SendScriptKey(L"INS");
}
void TPaste::SendUP() {
    SendScriptKey(L"UP");
}
void TPaste::SendDOWN() {
    SendScriptKey(L"DOWN");
}
void TPaste::SendLEFT() {
    SendScriptKey(L"LEFT");
}
void TPaste::SendRIGHT() {
    SendScriptKey(L"RIGHT");
}
void TPaste::SendSPACE() {
    SendScriptKey(L"SPACE");
}

void TPaste::SendTextWithKeystrokes(const std::wstring& s) {
    if (s.size() <= 6) return;
    std::wstring rest = s.substr(6);
    while (!rest.empty()) {
        if (rest.find(L'[') == std::wstring::npos || rest.find(L']') == std::wstring::npos) return;
        NextToken(rest, L"[");
        if (rest.empty()) return;
        // The command is what lies between the last "[" before the first "]" and that "]".
        for (;;) {
            const std::size_t open = rest.find(L'['), close = rest.find(L']');
            if (open == std::wstring::npos || close == std::wstring::npos || open > close) break;
            NextToken(rest, L"[");
        }
        RunCommand(AsciiUpper(NextToken(rest, L"]")), rest);
    }
}

void TPaste::RunCommand(const std::wstring& command, std::wstring& rest) {
    if (const TScriptKey* key = FindScriptKey(command)) {
        Pause(60);
        SendKey(key->vk, key->sending, key->sent);
        return;
    }
    if (command == L"WAIT") {
        Pause(100);
    } else if (command.starts_with(L"CLEAR")) {
        Pause(60);
        if (!Os().desktop->ClearClipboard()) throw TUserError(L"Cannot open clipboard");
    } else if (command == L"RUN") {
        // The rest of the script is the program or file, brackets and all.
        ShellRun(RunOwner, rest);
        const std::size_t next = rest.find(L'[');
        rest = next == std::wstring::npos ? std::wstring() : rest.substr(next);
    }
    // "CLIPBRD" and "DATE..." stand for text (the clipboard's, the date's), and the sender types
    // no text, so like unknown commands they do nothing.
}

void TPaste::ClearMethods() {
    UseKeyboardMimic = UsePastingSI = UsePastingCV = UseClipboardOnly = false;
}

void TPaste::SetMimicTyping() {
    ClearMethods();
    UseKeyboardMimic = true;
}

void TPaste::SetUsePasteSI() {
    ClearMethods();
    UsePastingSI = true;
}

void TPaste::SetUsePaste() {
    ClearMethods();
    UsePastingCV = true;
}

void TPaste::SetClipboardOnly() {
    ClearMethods();
    UseClipboardOnly = true;
}

void TPaste::ClearOnceFlags() {
    PasteCVOnce = PasteSIOnce = ClipboardOnlyOnce = KeyboardMimicOnce = false;
}

void TPaste::AssignPaste(const std::wstring& EXEName, TPasteMethod method) {
    const std::wstring line = EXEName + L"=" + std::to_wstring(static_cast<int>(method));
    listChanged = true;
    const std::size_t at = FindExeLine(pasteLines, EXEName);
    if (at < pasteLines.size())
        pasteLines[at] = line;
    else
        pasteLines.push_back(line);
}

TPasteMethod TPaste::GetPasteMethod(const std::wstring& EXEName) const {
    const std::size_t at = FindExeLine(pasteLines, EXEName);
    if (at == pasteLines.size()) return PASTE_DEFAULT;
    // A hand-edited entry that names no method counts as none.
    const std::wstring& entry = pasteLines[at];
    const std::wstring value = entry.substr(entry.find(L'=') + 1);
    if (value.empty() || value.size() > 9) return PASTE_DEFAULT;
    int number = 0;
    for (wchar_t c : value) {
        if (c < L'0' || c > L'9') return PASTE_DEFAULT;
        number = number * 10 + (c - L'0');
    }
    return number <= PASTE_DISABLED ? static_cast<TPasteMethod>(number) : PASTE_DEFAULT;
}

TPasteMethod TPaste::GetDefaultPasteMethod() const {
    if (UseKeyboardMimic) return PASTE_MIMIC;
    if (UsePastingSI) return PASTE_SHIFT_INS;
    if (UsePastingCV) return PASTE_CTRL_V;
    if (UseClipboardOnly) return PASTE_CLIPBOARD;
    return PASTE_DEFAULT;
}

} // namespace fg
