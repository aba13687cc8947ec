/*
 * Keeps the process-wide debug log and drives the debug window over it. AppendLog builds a line
 * from the clock, the window's level prefix and the message. It pushes that line to the front of a
 * capped history and, while a window exists, hands it to LineAppended, which mirrors it into the
 * memo and the IDebugView. The window's constructor registers itself in FrmDebug and reads the
 * timing switch; its other methods copy, save or show the history. The save-on-exit flag lives
 * outside the window, so a setting lasts for the whole process.
 */
#include "app/UnitFrmDebug.h"

#include "app/UnitFocusManager.h"
#include "app/UnitMisc.h"
#include "app/UnitProfileText.h"

#include "app/UnitSaveFile.h"
#include "app/UnitUtf16.h"
#include "platform/Errors.h"
#include "platform/Platform.h"

#include <cwchar>

namespace fg {

TFrmDebug* FrmDebug = nullptr;

namespace {

std::deque<std::wstring>& History() {
    static std::deque<std::wstring> history;
    return history;
}

bool saveOnExit = false;
bool timingMarks = false;

// The system's message text without trailing blanks, line breaks and full stops.
std::wstring TrimmedErrorText(std::uint32_t code) {
    std::wstring text = Os().system->ErrorText(code);
    // Anything at or below a space counts as blank, so "Access is denied.\r\n" ends up as "Access
    // is denied".
    while (!text.empty() && (text.back() <= L' ' || text.back() == L'.'))
        text.pop_back();
    return text;
}

} // namespace

const std::deque<std::wstring>& DebugHistory() {
    return History();
}

void AppendLog(const std::wstring& s, bool includeLastError) {
    std::wstring message = s;
    if (includeLastError) {
        const std::uint32_t code = Os().system->LastError(); // before anything can change it
        message += L" :(" + std::to_wstring(code) + L") " + TrimmedErrorText(code);
    }
    std::wstring line = Os().clock ? Os().clock->LocalTimeText() : std::wstring();
    // Lines made before the window exists get ":(x) " in place of the level prefix.
    line += FrmDebug ? FrmDebug->LevelPrefix() : std::wstring(L":(x) ");
    line += message;

    auto& history = History();
    history.push_front(line);
    // The history holds at most kHistoryMax lines, and the oldest one, at the back, goes first.
    if (history.size() > kHistoryMax) history.pop_back();
    if (FrmDebug) FrmDebug->LineAppended(history.front());
}

void SetTimingMarks(bool on) {
    timingMarks = on;
}

void TimingMark(const wchar_t* phase) {
    if (!timingMarks) return;
    wchar_t ms[32];
    std::swprintf(ms, 32, L" %.3f ms", Os().clock->PreciseMs());
    AppendLog(std::wstring(L"[Timing] ") + phase + ms);
}

TFrmDebug::TFrmDebug(IDebugView* debugView) : view(debugView) {
    FrmDebug = this; // from here on lines carry the window's prefix
    TProfile settings;
    LoadProfile(*Os().files, GetDataPath() + L"defaults.ini", settings);
    const std::wstring timing = settings.Read(L"debug", L"timing", L"");
    // Any value other than empty or "0" turns the marks on, "yes" included.
    SetTimingMarks(!timing.empty() && timing != L"0");
}

TFrmDebug::~TFrmDebug() {
    AppendLog(L"UnitFrmDebug Destroy");
    memo.clear();
    if (view) view->MemoClear();
    cl.clear();
    if (saveOnExit) {
        AppendLog(L"UnitFrmDebug Autosave");
        try {
            // An empty name saves to "Debug.txt".
            EmergencyDump(L"");
        } catch (const TUserError&) {
            // The program is ending: nobody is left to tell.
        }
    }
    if (FrmDebug == this) FrmDebug = nullptr;
}

std::wstring TFrmDebug::LevelPrefix() const {
    std::wstring prefix = L": ";
    // Level 2 gives ": >> ".
    if (fLevel > 0) prefix += std::wstring(static_cast<std::size_t>(fLevel), L'>') + L" ";
    return prefix;
}

void TFrmDebug::LineAppended(const std::wstring& line) {
    if (!view || !view->IsShowing()) return;
    // The memo's bottom line goes before the new line enters at the top, which keeps the view and
    // the memo in step.
    if (memo.size() > kMemoMax) {
        memo.pop_back();
        view->MemoDeleteBottom();
    }
    memo.push_front(line);
    view->MemoInsertTop(line);
}

void TFrmDebug::MeOnlyAppend(const std::wstring& s, bool includeLastError) {
    // Logs only when a debugger is attached or save-on-exit is set.
    if (Os().system->DebuggerPresent() || saveOnExit) AppendLog(s, includeLastError);
}

void TFrmDebug::StartTimer() {
    // Timers nest: each end measures against the latest start not yet matched.
    cl.push_back(Os().clock->TickCount());
}

void TFrmDebug::EndTimerLog(const std::wstring& s) {
    if (cl.empty()) return; // an unpaired end has nothing to measure
    // The difference is taken modulo 2^32, so a tick count that wraps between start and end still
    // gives the elapsed time.
    const std::uint32_t elapsed = Os().clock->TickCount() - cl.back();
    cl.pop_back();
    AppendLog(L"ms(" + std::to_wstring(elapsed) + L"): " + s);
}

void TFrmDebug::SetSaveOnExit() {
    saveOnExit = true;
}

void TFrmDebug::GetLogText(std::wstring& s) const {
    for (const std::wstring& line : History()) {
        s += line;
        s += L"\r\n";
    }
}

void TFrmDebug::SaveLogToFile(const std::wstring& filename) {
    IFileSystem& files = *Os().files;
    const std::wstring path = GetDataPath() + filename;
    if (files.Exists(path)) {
        int n = 1;
        // With "Debug.txt" and "Debug.txt.bak1" both present, n stops at 2 and the old log becomes
        // "Debug.txt.bak2".
        while (files.Exists(path + L".bak" + std::to_wstring(n)))
            ++n;
        files.Move(path, path + L".bak" + std::to_wstring(n)); // a failed rename is overwritten
    }
    std::wstring text;
    GetLogText(text);
    // The log is written as UTF-16LE behind its byte-order mark.
    std::vector<std::uint8_t> bytes{0xFF, 0xFE};
    AppendUtf16Le(text, bytes);
    std::wstring reason;
    if (!SaveFileWhole(files, path, bytes, reason))
        throw TUserError(L"Cannot create file \"" + path + L"\". " + reason);
}

void TFrmDebug::EmergencyDump(const std::wstring& filename) {
    SaveLogToFile(filename.empty() ? std::wstring(L"Debug.txt") : filename);
}

void TFrmDebug::ApplicationException(const std::wstring& message) {
    AppendLog(message);
    SaveLogToFile(L"Debug.txt");
    Os().system->SetLastError(0);
    Os().desktop->ShowMessage(message + L"\r\n[Debug.txt] log created.", L"Farrowglimmer");
}

void TFrmDebug::FormShow() {
    if (view) TFocusManager::ForceForeground(view->Handle());
    memo.clear();
    if (view) view->MemoClear();
    const auto& history = History();
    // i runs up to kOpeningView inclusive, so the view opens with at most 201 lines, newest first.
    for (std::size_t i = 0; i < history.size() && i <= kOpeningView; ++i) {
        memo.push_back(history[i]);
        if (view) view->MemoAddBottom(history[i]);
    }
}

void TFrmDebug::Button1Click() {
    std::wstring text;
    GetLogText(text);
    Os().desktop->SetClipboardText(text);
}

void TFrmDebug::btnSaveClick() {
    SaveLogToFile(L"Debug.txt");
    Os().desktop->ShowMessage(L"Debug.txt Created", L"Farrowglimmer");
}

void TFrmDebug::cbAutoSaveClick(bool checked) {
    saveOnExit = checked;
}

} // namespace fg
