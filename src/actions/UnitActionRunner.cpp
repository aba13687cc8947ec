#include "actions/UnitActionRunner.h"

#include "actions/UnitFrmDummyWatchForExplorerPopup.h"
#include "actions/UnitFrmHotKey.h"
#include "actions/UnitPaste.h"
#include "actions/UnitTargetFocus.h"
#include "app/UnitFrmDebug.h"
#include "app/UnitMisc.h"
#include "app/UnitProgramPath.h"
#include "app/UnitToken.h"
#include "platform/Errors.h"
#include "platform/Platform.h"
#include "vocabulary/IDrawingPad.h"

namespace fg {

namespace {
constexpr std::uint32_t kNormalPriorityClass = 32;
constexpr std::uint32_t kCreateNewProcessGroup = 512;
} // namespace

TActionRunner::TActionRunner(const TActionRunnerParts& runnerParts) : parts(runnerParts) {}

void TActionRunner::BeginGesture() {
    startFailure.clear();
    withheld = parts.releaseWithheld && parts.releaseWithheld();
    inGesture = true;
    // What the release did to the program (a menu it opened, a foreground it left with nobody)
    // is undone first: until then every "which window is in front" waits in vain.
    targetMoved = false;
    if (withheld)
        targetMoved = parts.target.RestoreForeground();
    else
        parts.target.RestoreTarget();
    parts.watch.StartWatch();
    parts.pad.RemoveSelfFromFocus(false);
}

void TActionRunner::EndGesture(bool ran) {
    inGesture = false;
    if (!ran && !withheld) parts.target.CloseReleaseMenuSoon();
    withheld = false;
}

bool TActionRunner::ReleaseWithheld() const {
    if (inGesture) return withheld;
    return parts.releaseWithheld && parts.releaseWithheld();
}

void TActionRunner::Run(const TGestureBinding& binding) {
    TimingMark(L"action started");
    startFailure.clear();
    // A menu entry's binding runs outside a drawn gesture, whose end put the scratchpad aside.
    if (!inGesture) parts.pad.RemoveSelfFromFocus(false);
    // The pause lets what the release did in the program settle, a menu it opens above all. A
    // gesture whose release no program saw has nothing to settle: it waits only for a pause the
    // user set, or for a target just brought to the front.
    const bool unseen = inGesture && withheld;
    // A negative pause from a hand-edited settings file would block for about 50 days.
    std::uint32_t pause = ExecutePause > 0 ? static_cast<std::uint32_t>(ExecutePause) : 0;
    if (unseen && !targetMoved && ExecutePause == kDefaultExecutePause) pause = 0;
    if (!unseen || pause > 0) {
        TimingMark(L"pause started");
        if (pause > 0) Os().clock->Sleep(pause);
        TimingMark(L"pause over");
    }
    if (!unseen) {
        // The release's menu may have opened during the pause: it would take the keys.
        parts.target.RestoreTarget();
        TimingMark(L"menu checked");
    }

    if (binding.type.empty()) throw TUserError(L"RunGesture found a gesture with no action");
    const std::optional<TActionType> type = binding.Type();
    if (!type) return;
    std::wstring a = binding.action;
    if (*type == TActionType::atProgram) {
        const std::wstring stored = NextToken(a, L"|");
        const bool withParameters = !a.empty();
        const std::wstring parameters = withParameters ? NextToken(a, L"|") : L"";
        const std::uint32_t error = StartProgram(stored, parameters, withParameters);
        if (error == 0) return;
        // The release says it beside the cursor.
        startFailure = NothingStartedText(stored, error == kNotTried ? 0 : error);
        AppendLog(L"[FGest] " + startFailure);
        return;
    }
    // One keystroke with nothing to wait for goes at once; every other goes at the sender's pace,
    // which spaces a list's entries.
    std::wstring rest = a;
    NextToken(rest, L"|");
    const bool atOnce = unseen && pause == 0 && rest.empty();
    while (!a.empty()) {
        const TKeystrokeData keys = parts.keystrokes.FromString(NextToken(a, L"|"));
        if (atOnce)
            parts.sender.SendKeystrokeAtOnce(keys);
        else
            parts.sender.SendKestroke(keys);
    }
}

std::uint32_t TActionRunner::StartProgram(const std::wstring& stored,
                                          const std::wstring& parameters, bool withParameters) {
    // Through the desktop's shell no failure comes back (the shell shows its own box): a path
    // field that holds the parameters too is not handed over, so that the release can say why
    // nothing started.
    if (Os().system->Elevated() && ProgramPathHoldsParameters(stored)) return kNotTried;
    const std::wstring path = ExpandEnvVars(stored);
    if (withParameters) {
        if (StartAtUsersLevel(path, parameters)) return 0;
        std::uint32_t error = 0;
        if (Os().system->StartProcess(QuotedPath(path) + L" " + parameters,
                                      kNormalPriorityClass | kCreateNewProcessGroup, false, error))
            return 0;
        return error != 0 ? error : kNotTried;
    }
    // The shell opens it (the desktop's, for a copy run as administrator), so documents and
    // folders open with their own program; a failure falls back to starting it as a command line.
    return ShellRun(parts.sender.RunOwner, path);
}

} // namespace fg
