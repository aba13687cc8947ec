/*
 * Takes each finished gesture from the mouse monitor, finds its binding and has the action runner
 * run it. Each report first loads the file of the program the gesture began over into `current`.
 * It then looks the human-readable gesture up there and, failing that, in the store's global file,
 * and shows a confirmation tooltip that a timer closes. The monitor and the configuration opener
 * arrive in the parts after construction; the accessors that need them throw TUserError while they
 * are missing.
 */
#include "gestures/UnitFrmGestures.h"

#include "actions/UnitActionRunner.h"
#include "actions/UnitTargetFocus.h"
#include "app/UnitFrmDebug.h"
#include "app/UnitMisc.h"
#include "platform/Dpi.h"
#include "platform/Errors.h"
#include "platform/Platform.h"
#include "ui/UnitFrmDummyUnicodeTooltip.h"
#include "vocabulary/IDrawingPad.h"
#include "vocabulary/UnitMouseMovement.h"

namespace fg {

namespace {

constexpr TPoint kTooltipOffset{11, 0};
// How long the tooltip stays: 500 ms for a confirmation, 4000 ms when it reports a start failure.
constexpr std::uint32_t kConfirmationMs = 500;
constexpr std::uint32_t kStartFailureMs = 4000;

// Log text for a lookup's outcome: "-1" when found, "0" otherwise.
std::wstring FoundText(bool found) {
    return found ? L"-1" : L"0";
}

} // namespace

// `current` starts as an empty file, so lookups made before any load find nothing instead of
// dereferencing null.
TFrmGestures::TFrmGestures(TGestureStore& gestureStore, TActionRunner& actionRunner,
                           TGesturesParts withParts)
    : timCloseTooltip(kConfirmationMs, true, [this] { timCloseTooltipTimer(); }),
      store(gestureStore), runner(actionRunner), parts(std::move(withParts)),
      current(std::make_shared<const TGestureFile>()) {
    if (!parts.tooltip) ownTooltip = std::make_unique<TTooltipWindow>();
}

TFrmGestures::~TFrmGestures() = default;

void TFrmGestures::CheckParts() const {
    std::wstring missing;
    if (!parts.monitor) missing += L" monitor";
    if (!parts.showConfigPage) missing += L" configuration";
    if (!missing.empty()) throw TUserError(L"The dispatcher is missing its" + missing);
}

TTooltipWindow& TFrmGestures::tt() {
    // A tooltip given in the parts wins whenever it is set, even after an own one exists; the own
    // one is made here on first need if the constructor did not make it.
    if (parts.tooltip) return *parts.tooltip;
    if (!ownTooltip) ownTooltip = std::make_unique<TTooltipWindow>();
    return *ownTooltip;
}

IGestureInProgress& TFrmGestures::Monitor() const {
    if (!parts.monitor) throw TUserError(L"The dispatcher has no mouse monitor");
    return *parts.monitor;
}

void TFrmGestures::ShowConfigPage(int page) const {
    if (!parts.showConfigPage) throw TUserError(L"The dispatcher cannot open the configuration");
    parts.showConfigPage(page);
}

std::wstring TFrmGestures::ForegroundGestureFile() {
    // The program the gesture began over: by the release, a menu or a title bar's release may
    // have left the foreground with nobody.
    const HWindow pressed = runner.Target().Window();
    // Falls back to the foreground window only when the runner's target window is 0.
    return GestureFileName(GetWindowEXEName(pressed != 0 ? pressed : GetForegroundHandle()));
}

const TGestureFile& TFrmGestures::LoadForeground(std::wstring* fileName) {
    const std::wstring f = ForegroundGestureFile();
    if (fileName) *fileName = f;
    TimingMark(L"program identified");
    // Replaces `current`, so the lookups and RunGesture that follow go to this program's file.
    LoadProgramFile(f);
    TimingMark(L"file loaded");
    return *current;
}

const TGestureFile& TFrmGestures::LoadProgramFile(const std::wstring& fileName) {
    current = store.LoadGestures(fileName, true);
    return *current;
}

void TFrmGestures::ShowConfirmation(const std::wstring& text) {
    const TPoint cursor = Os().input->CursorPos();
    // A program that did not start is what the user needs to hear of, for long enough to read.
    const std::wstring& failure = runner.StartFailure();
    tt().ShowTooltip(failure.empty() ? text : failure, BesideCursor(cursor, kTooltipOffset), false,
                     L"");
    // The interval is set on every show, so a failure's 4000 ms never carries over to the next
    // plain confirmation.
    timCloseTooltip.SetInterval(failure.empty() ? kConfirmationMs : kStartFailureMs);
    timCloseTooltip.SetEnabled(true);
}

void TFrmGestures::timCloseTooltipTimer() {
    // Disabling first makes the timer fire once per confirmation.
    timCloseTooltip.SetEnabled(false);
    tt().CloseTooltip(true);
}

bool TFrmGestures::ProgramIsDisabled() {
    const std::wstring n = GetWindowEXEName(GetForegroundHandle());
    // With no program name, gestures are treated as enabled and the failure is only logged.
    if (n.empty()) {
        AppendLog(L"[FGest] NO EXENAME ERROR");
        return false;
    }
    // Quiet: the release reads the same file again from what this load kept.
    return store.LoadGestures(GestureFileName(n), true)->disabled;
}

bool TFrmGestures::ProgramBindsWheel() {
    const std::wstring n = GetWindowEXEName(GetForegroundHandle());
    // Quiet: ProgramIsDisabled has just read the same file for this press.
    if (!n.empty() && BindsWheel(*store.LoadGestures(GestureFileName(n), true))) return true;
    // When the program's name is unknown or its own file binds no wheel gesture, the global file
    // decides.
    return BindsWheel(*store.Global());
}

bool TFrmGestures::AsDrawnGesture(const std::function<bool()>& report) {
    // Begin and End are always paired: EndGesture gets whether something ran, or true when report
    // throws, before the exception goes on.
    runner.BeginGesture();
    bool ran = false;
    try {
        ran = report();
    } catch (...) {
        runner.EndGesture(true); // a run that failed closes no menu of the program
        throw;
    }
    runner.EndGesture(ran);
    return ran;
}

bool TFrmGestures::ReportGestures(const std::wstring& gesture, bool NoTooltip) {
    // An empty gesture is rejected before anything loads; Report reads gesture[0].
    if (gesture.empty()) throw TUserError(L"ReportGestures: empty input");
    // A menu entry's gesture has no release to put right.
    if (NoTooltip) return Report(gesture, true);
    return AsDrawnGesture([&] { return Report(gesture, false); });
}

bool TFrmGestures::Report(const std::wstring& gesture, bool NoTooltip) {
    const std::wstring h = ToHumanReadable(gesture);
    std::wstring f;
    const TGestureFile& file = LoadForeground(&f);
    AppendLog(L"[FGest] Reported gesture/foreground = " + h + L" | " + f);

    // A disabled program stops only drawn gestures; a menu pick (NoTooltip) still looks up and
    // runs.
    if (file.disabled && !NoTooltip) {
        ShowConfirmation(L"    Disabled    ");
        return false;
    }
    bool found = FindAndRunGesture(gesture);
    AppendLog(L"[FGest] Gesture Found =" + FoundText(found));
    // A gesture from a monitor edge falls back to the same strokes without the edge.
    if (!found && TMouseMovement::IsMonitorPosition(gesture[0])) {
        found = FindAndRunGesture(gesture.substr(1));
        AppendLog(L"[FGest] No Position Gesture Found =" + FoundText(found));
    }
    if (found && !NoTooltip) {
        std::wstring padded = h;
        // Names shorter than 10 characters are padded with spaces: "UP" gets eight spaces, then
        // four spaces go before and two after.
        if (padded.size() < 10) padded.resize(10, L' ');
        ShowConfirmation(L"    " + padded + L"  ");
    }
    Os().clock->Sleep(40);
    return found;
}

bool TFrmGestures::ReportGesturesDiagonal(const std::wstring& gesture) {
    return AsDrawnGesture([&] { return ReportDiagonal(gesture); });
}

bool TFrmGestures::ReportDiagonal(const std::wstring& gesture) {
    const std::wstring h = ToHumanReadable(gesture);
    const TGestureFile& file = LoadForeground();
    IDrawingPad& pad = Runner().Pad();
    const bool padWasVisible = pad.Visible();

    // The lookup of FindAndRunGesture, without its log lines and without the edge fallback.
    bool result = false;
    // Both lookups use the human-readable form; the run gets the encoded gesture, which RunGesture
    // resolves again.
    if (file.Find(h) || store.Global()->Find(h)) {
        RunGesture(gesture);
        Os().clock->Sleep(10);
        ShowConfirmation(h + L"  ");
        result = true;
    } else if (EnableSuggestions) {
        const TSuggestionOutcome outcome = OfferSuggestions(gesture, h);
        // A near match that ran returns at once, skipping the pause below and the pad restore.
        if (outcome == TSuggestionOutcome::soRanNearMatch) return true;
        result = outcome == TSuggestionOutcome::soMenuShown;
    }
    Os().clock->Sleep(50);
    // The drawing pad goes back to the visibility it had before the lookup.
    pad.SetVisible(padWasVisible);
    return result;
}

void TFrmGestures::SetDisabled(bool disabled, const wchar_t* logText) {
    const std::wstring f = ForegroundGestureFile();
    // The loaded file is copied, changed and saved, so the shared loaded object is left untouched.
    TGestureFile file = *store.LoadGestures(f, true);
    file.disabled = disabled;
    store.SaveGestures(f, file);
    AppendLog(std::wstring(L"[FGest] ") + logText + f);
}

void TFrmGestures::ReportDisableGestures() {
    SetDisabled(true, L"DISABLE for ");
}

void TFrmGestures::ReportEnableGestures() {
    SetDisabled(false, L"ENABLE for ");
}

void TFrmGestures::ReportFirstDirection(TMouseDirection md) {
    popups.ReportFirstDirection(md, LoadForeground(), *store.Global());
}

bool TFrmGestures::FindAndRunGesture(const std::wstring& gestureEncoded) {
    const std::wstring h = ToHumanReadable(gestureEncoded);
    // The program's file is searched before the global one; the first hit runs, passing its stored
    // encoded gesture.
    for (const TGestureFile* file : {current.get(), store.Global().get()}) {
        const TGestureBinding* b = file->Find(h);
        if (!b) continue;
        RunGesture(b->gesture);
        return true;
    }
    return false;
}

void TFrmGestures::RunGesture(const std::wstring& gesture) {
    // The program's binding counts only when it has an action text; otherwise the global one.
    const TGestureBinding* own = current->FindGesture(gesture);
    const TGestureBinding* global = store.Global()->FindGesture(gesture);
    // An own binding with an empty action falls through to the global one; with neither, the
    // runner gets a binding holding only the gesture, with empty type and action.
    if (own && !own->action.empty())
        Runner().Run(*own);
    else
        Runner().Run(global ? *global : TGestureBinding{gesture, L"", L""});
}

void TFrmGestures::GestMenuClick(const std::wstring& gesture) {
    // Pauses 100 ms, then reports as a menu pick: no runner bracket, no disabled check and no
    // confirmation.
    Os().clock->Sleep(100);
    ReportGestures(gesture, true);
}

} // namespace fg
