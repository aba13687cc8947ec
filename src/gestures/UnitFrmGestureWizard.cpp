/*
 * The gesture wizard's logic runs a binding through three pages, gesture, action and summary, and
 * Next checks each page before moving on. NewGesture and EditGesture run the view modally and
 * return `finished`, which only Finish sets. The property setters push a binding's values into the
 * embedded editors. On reaching the finish page, ComputeSummary pulls the editors' contents back
 * into fGesture, fGestureName, fActionType and fActionData and builds the summary lines. Each
 * state change ends in Mirror so the native view follows. Example menus fill the editors with
 * ready-made shapes, keystrokes and programs.
 */
#include "gestures/UnitFrmGestureWizard.h"

#include "actions/UnitFrmHotKey.h"
#include "app/UnitMisc.h"
#include "app/UnitToken.h"
#include "platform/Errors.h"
#include "platform/Platform.h"
#include "vocabulary/UnitMouseMovement.h"

namespace fg {

namespace {

// The caption of every message box Complain shows.
constexpr const wchar_t* kMessageCaption = L"Farrowglimmer";

struct TShapeExample {
    const wchar_t* caption; // "-" for a separator
    const wchar_t* gesture;
};

// The captions read exactly so, quotes included.
const TShapeExample kShapes[] = {
    {L"\"r \" shape", L"21"}, {L"backwards \"r\" shape", L"31"},  {L"-", L""},
    {L"\"L\" shape", L"13"},  {L"backwards \"L\" shape", L"12"},  {L"-", L""},
    {L"\"C\" shape", L"213"}, {L"backwards \"C\" shape", L"312"},
};

// A keystroke is in the stored form the keystroke editor reads; a program is "program|parameters",
// the form FrameProgramEdit1.SetProgram takes.
struct TActionExample {
    const wchar_t* caption;   // "-" for a separator
    const wchar_t* keystroke; // null for a program entry
    const wchar_t* program;
};

struct TActionGroup {
    const wchar_t* caption;
    std::vector<TActionExample> entries;
};

// The groups are built once, on the first call, and shared by every menu built afterwards.
const std::vector<TActionGroup>& ActionGroups() {
    static const std::vector<TActionGroup> groups = {
        {L"Web Browser",
         {{L"Close Tab", L"010057CTRL+W", nullptr},
          {L"New Tab", L"010054CTRL+T", nullptr},
          {L"-", nullptr, nullptr},
          {L"Next Tab", L"010022CTRL+PAGEDOWN", nullptr},
          {L"Previous Tab", L"010021CTRL+PAGEUP", nullptr},
          {L"Refresh", L"000074F5", nullptr}}},
        {L"Window Management",
         {{L"Minimize", L"000128WINKEY+DOWN", nullptr},
          {L"Maximize", L"000126WINKEY+UP", nullptr},
          {L"Close", L"100073ALT+F4", nullptr},
          {L"-", nullptr, nullptr},
          {L"Move to Left Monitor", L"001125WINKEY+SHIFT+LEFT", nullptr},
          {L"Move to Right Monitor", L"001127WINKEY+SHIFT+RIGHT", nullptr}}},
        {L"Farrowglimmer",
         {{L"Show Configuration Window", nullptr, L"Farrowglimmer.exe|CONFIG"},
          {L"Edit Gesture Settings", nullptr, L"Farrowglimmer.exe|EDIT_GESTURES"}}},
    };
    return groups;
}

// Turns a stored keystroke into the name the summary shows.
std::wstring DisplayName(const std::wstring& stored) {
    return FrmKeystrokeEdit->FromString(stored).name;
}

} // namespace

// The lambda reads parts when it is called, not when it is built; a missing diagonalsEnabled makes
// it answer false.
TFrmGestureWizard::TFrmGestureWizard(IGestureWizardView* v, TGestureWizardParts p)
    : FrameGestureEdit1([this] { return parts.diagonalsEnabled && parts.diagonalsEnabled(); }),
      view(v), parts(std::move(p)) {}

void TFrmGestureWizard::CheckParts() const {
    CheckParts(parts);
}

void TFrmGestureWizard::CheckParts(const TGestureWizardParts& parts) {
    // Every missing part is appended, so one error names them all, e.g. " diagonals gesture-list".
    std::wstring missing;
    if (!parts.diagonalsEnabled) missing += L" diagonals";
    if (!parts.gestureListed) missing += L" gesture-list";
    if (!missing.empty()) throw TUserError(L"Gesture wizard is missing its parts:" + missing);
}

// --- opening -----------------------------------------------------------------------------------

bool TFrmGestureWizard::NewGesture() {
    editMode = false;
    // Only the binding being edited may keep the gesture it has: a new one has none to keep.
    fGestureBeforeEdit.clear();
    return RunModal();
}

// Edit mode keeps what the setters stored, since FormShow skips the editors' Init. A DataPage
// request goes through btnNextClick, so the gesture is checked first; if it fails, the wizard
// opens on the gesture page after a message.
bool TFrmGestureWizard::EditGesture(bool DataPage) {
    editMode = true;
    ShowPage(wpGestureMovements);
    if (DataPage) btnNextClick();
    UpdateButtons();
    return RunModal();
}

// The flag is reset on each run; without a view the wizard answers false without showing anything.
bool TFrmGestureWizard::RunModal() {
    finished = false;
    if (!view) return false;
    FormShow();
    view->ShowModal();
    return finished;
}

void TFrmGestureWizard::FormCreate() {
    action = TWizardAction::waSingle;
    Mirror();
}

void TFrmGestureWizard::FormShow() {
    // A new gesture always starts on the first page with emptied editors; edit mode keeps the page
    // EditGesture chose.
    if (!editMode) page = wpGestureMovements;
    UpdateButtons();
    if (!editMode) {
        FrameGestureEdit1.Init();
        FrameKeystrokeEdit1.Init();
        FrameKeystrokeList1.Init();
    }
    Mirror();
}

void TFrmGestureWizard::FormActivate() {
    if (page == wpAction && action == TWizardAction::waSingle && view) view->FocusKeystroke();
}

void TFrmGestureWizard::FormClose() {
    // Cancelling leaves finished false; EndModal is called only while the window still shows.
    finished = false;
    if (view && view->IsShowing()) view->EndModal();
}

void TFrmGestureWizard::btnFinishClick() {
    // Set before EndModal so RunModal returns true.
    finished = true;
    if (view) view->EndModal();
}

// --- properties --------------------------------------------------------------------------------

void TFrmGestureWizard::SetGesture(const std::wstring& value) {
    fGesture = value;
    // Recorded as the binding's own gesture, so Next does not reject it as a duplicate of itself.
    fGestureBeforeEdit = value;
    FrameGestureEdit1.SetGesture(value);
    Mirror();
}

// The matching radio handler sets the wizard's action, so the type decides which editor is shown.
void TFrmGestureWizard::SetActionType(TActionType value) {
    fActionType = value;
    switch (value) {
    case TActionType::atKeystroke:
        rbSingleClick();
        break;
    case TActionType::atMultiKeystroke:
        rbMultipleClick();
        break;
    case TActionType::atProgram:
        rbRunClick();
        break;
    }
}

void TFrmGestureWizard::SetActionData(const std::wstring& value) {
    fActionData = value;
    // The switch reads fActionType, so SetActionType must be called before SetActionData for the
    // data to reach the right editor.
    switch (fActionType) {
    case TActionType::atKeystroke:
        FrameKeystrokeEdit1.SetKeystroke(value);
        break;
    case TActionType::atMultiKeystroke:
        FrameKeystrokeList1.SetKeystrokeList(value);
        break;
    case TActionType::atProgram:
        FrameProgramEdit1.SetProgram(value);
        break;
    }
    Mirror();
}

TWizardMemory TFrmGestureWizard::Memory() const {
    return {.action = action,
            .gesture = fGesture,
            .gestureName = fGestureName,
            .gestureBeforeEdit = fGestureBeforeEdit,
            .actionData = fActionData,
            .actionType = fActionType,
            .program = FrameProgramEdit1.Program(),
            .parameters = FrameProgramEdit1.Param()};
}

void TFrmGestureWizard::Recall(const TWizardMemory& memory) {
    action = memory.action;
    fGesture = memory.gesture;
    fGestureName = memory.gestureName;
    fGestureBeforeEdit = memory.gestureBeforeEdit;
    fActionData = memory.actionData;
    fActionType = memory.actionType;
    // Rejoined with "|", the same form ComputeSummary writes for a program.
    FrameProgramEdit1.SetProgram(memory.program + L"|" + memory.parameters);
    Mirror();
}

// --- pages -------------------------------------------------------------------------------------

void TFrmGestureWizard::btnNextClick() {
    if (page == wpGestureMovements) {
        std::wstring h;
        // This fills h with the human-readable form and fGesture with the gesture string; the
        // return value is not used.
        FrameGestureEdit1.GetGesture(h, fGesture);
        // The duplicate check is skipped while the gesture equals the edited binding's own, e.g.
        // reopening a binding and pressing Next unchanged passes even though the list holds it.
        if (fGesture != fGestureBeforeEdit && parts.gestureListed && parts.gestureListed(h)) {
            Complain(L"Cannot use " + h + L". Gesture already exists.");
            return;
        }
        // A string holding only a monitor-position mark has no movement in it.
        if (fGesture.empty() ||
            (fGesture.size() == 1 && TMouseMovement::IsMonitorPosition(fGesture[0]))) {
            Complain(L"Gesture not defined.");
            return;
        }
        ShowPage(wpAction);
    } else if (page == wpAction) {
        TKeystrokeData k;
        // Only a single keystroke is checked here; keystroke lists and programs pass to the
        // summary unchecked.
        if (action == TWizardAction::waSingle && !FrameKeystrokeEdit1.GetHotKey(k, false)) {
            Complain(L"Keystroke not defined.");
            return;
        }
        ShowPage(wpFinish);
    }
    AfterPageChange();
}

void TFrmGestureWizard::btnBackClick() {
    // Back on the first page stays there but still refreshes buttons and view.
    if (page > wpGestureMovements) ShowPage(page - 1);
    AfterPageChange();
}

// The page number is recorded here; the view shows the page on the next Mirror.
void TFrmGestureWizard::ShowPage(int index) {
    page = index;
}

void TFrmGestureWizard::AfterPageChange() {
    UpdateButtons();
    // The summary is rebuilt on every arrival at the last page, so it shows the editors as they
    // are now.
    if (page == wpFinish) ComputeSummary();
    Mirror();
    if (page == wpAction && action == TWizardAction::waSingle && view && view->IsShowing())
        view->FocusKeystroke();
}

void TFrmGestureWizard::UpdateButtons() {
    // E.g. on the action page (1) Back and Next are on and Finish is off.
    backEnabled = page > wpGestureMovements;
    nextEnabled = page < wpFinish;
    finishEnabled = page == wpFinish;
}

void TFrmGestureWizard::ComputeSummary() {
    summary.clear();
    FrameGestureEdit1.GetGesture(fGestureName, fGesture);
    // Lines come as a label, a tab-indented value and a " " spacer line.
    summary.insert(summary.end(), {L"Gesture:   ", L"\t" + fGestureName, L" "});
    switch (action) {
    case TWizardAction::waSingle: {
        fActionType = TActionType::atKeystroke;
        TKeystrokeData k;
        FrameKeystrokeEdit1.GetHotKey(k, false);
        summary.insert(summary.end(), {L"Keystroke: ", L"\t" + k.name});
        // The keystroke is stored in the string form SetActionData hands back to the editor.
        fActionData = FrmKeystrokeEdit->ToString(k);
        break;
    }
    case TWizardAction::waMultiple: {
        fActionType = TActionType::atMultiKeystroke;
        std::vector<std::wstring> sl;
        FrameKeystrokeList1.GetKeystrokeList(sl, L"");
        fActionData.clear();
        summary.push_back(L"Keystrokes: ");
        for (std::size_t i = 0; i < sl.size(); ++i) {
            // The stored keystrokes are joined with "|", e.g. "a" and "b" give "a|b".
            if (i > 0) fActionData += L"|";
            fActionData += sl[i];
            summary.push_back(L"\t" + DisplayName(sl[i]));
        }
        summary.push_back(L" ");
        break;
    }
    case TWizardAction::waRun: {
        fActionType = TActionType::atProgram;
        std::wstring prog, param;
        FrameProgramEdit1.GetProgram(prog, param);
        summary.insert(summary.end(), {L"Program: ", L"\t" + prog, L" "});
        // The parameters lines appear only when parameters exist, but fActionData always keeps the
        // "|", e.g. "prog|".
        if (!param.empty()) summary.insert(summary.end(), {L"Parameters: ", L"\t" + param});
        fActionData = prog + L"|" + param;
        break;
    }
    }
}

void TFrmGestureWizard::ChooseAction(TWizardAction a) {
    action = a;
    Mirror();
}

// --- examples ----------------------------------------------------------------------------------

TPopupMenu TFrmGestureWizard::ShapeExamples() {
    TPopupMenu menu;
    for (const TShapeExample& s : kShapes) {
        TMenuEntry e{.caption = s.caption, .hint = s.gesture};
        // Separators get no handler; the gesture is copied into the lambda, so the handler owns
        // its own string.
        if (!e.IsSeparator()) e.onClick = [this, g = std::wstring(s.gesture)] { ExampleShape(g); };
        menu.push_back(std::move(e));
    }
    return menu;
}

TPopupMenu TFrmGestureWizard::ActionExamples() {
    TPopupMenu menu;
    for (const TActionGroup& g : ActionGroups()) {
        TMenuEntry group{.caption = g.caption};
        for (const TActionExample& a : g.entries) {
            TMenuEntry e{.caption = a.caption};
            // Keystroke entries switch to the single-keystroke action and program entries to the
            // run action; separators, with both null, do nothing.
            if (a.keystroke)
                e.onClick = [this, k = std::wstring(a.keystroke)] { ExampleKeystroke(k); };
            else if (a.program)
                e.onClick = [this, p = std::wstring(a.program)] { ExampleProgram(p); };
            group.children.push_back(std::move(e));
        }
        // Each group becomes a submenu holding its entries.
        menu.push_back(std::move(group));
    }
    return menu;
}

void TFrmGestureWizard::btnShapeExamplesClick() {
    if (view) PopupMenuAtButton(view->ShapeExamplesButton(), ShapeExamples());
}

void TFrmGestureWizard::btnActionExamplesClick() {
    if (view) PopupMenuAtButton(view->ActionExamplesButton(), ActionExamples());
}

void TFrmGestureWizard::ExampleShape(const std::wstring& gesture) {
    // Only the editor changes: a shape is checked against the listed gestures like a drawn one.
    fGesture = gesture;
    FrameGestureEdit1.SetGesture(gesture);
    Mirror();
}

void TFrmGestureWizard::ExampleKeystroke(const std::wstring& stored) {
    // The action is switched first, so the editor being filled is the one the view shows.
    rbSingleClick();
    FrameKeystrokeEdit1.SetKeystroke(stored);
    Mirror();
}

void TFrmGestureWizard::ExampleProgram(const std::wstring& actionText) {
    rbRunClick();
    FrameProgramEdit1.SetProgram(actionText);
    Mirror();
}

// --- helpers -----------------------------------------------------------------------------------

void TFrmGestureWizard::Complain(const std::wstring& text) const {
    Os().desktop->ShowMessage(text, kMessageCaption);
}

void TFrmGestureWizard::Mirror() {
    // Without a view there is nothing to update; the state is kept all the same.
    if (view) view->Mirror();
}

} // namespace fg
