// The gesture editor and the program editor on the fakes: what the buttons, the monitor position,
// Undo and Clear make of the gesture; how a program action text splits; when "Set" is enabled;
// the browse menu and its file dialog; and the program window's modal answer.
#include "app/UnitSpecialPaths.h"
#include "fakes/FakePlatform.h"
#include "gestures/UnitFrameGestureEdit.h"
#include "ui/UnitDrawGesture.h"
#include "ui/UnitFrameProgramEdit.h"
#include "ui/UnitFrmProgramEdit.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace fg {
namespace {

// --- gesture editor --------------------------------------------------------------------------

const wchar_t* const kButtonNames[kEditorButtonCount] = {
    L"UP", L"Down", L"Left", L"Right", L"NE", L"NW", L"SE", L"SW", L"WheelUp", L"WheelDown"};

// Runs steps written as the user would click: a button's name, "Undo", "Clear", "Init",
// "Mon:<entry>" or "Set:<gesture>".
void RunSteps(TFrameGestureEdit& e, const std::vector<std::wstring>& steps) {
    // Steps are matched in order: the exact words first, then the "Mon:" and "Set:" prefixes, and
    // only then a button name. rfind at position 0 tests for a prefix, and the text after it is
    // the argument. "Mon:9" is passed on as 9 and is not range-checked here.
    for (const std::wstring& s : steps) {
        if (s == L"Undo")
            e.btnUndoClick();
        else if (s == L"Clear")
            e.btnClearClick();
        else if (s == L"Init")
            e.Init();
        else if (s.rfind(L"Mon:", 0) == 0)
            e.cbxMonitorPosSelect(std::stoi(s.substr(4)));
        else if (s.rfind(L"Set:", 0) == 0)
            e.SetGesture(s.substr(4));
        else {
            // A step that names no button fails through ASSERT_TRUE. Inside this void helper that
            // returns at once, so the steps after it are never run.
            bool found = false;
            for (int b = 0; b < kEditorButtonCount; ++b)
                if (s == kButtonNames[b]) {
                    // The name's index is cast straight to TDirectionButton, so kButtonNames must
                    // list the buttons in that enum's order.
                    e.DirectionClick(static_cast<TDirectionButton>(b));
                    found = true;
                }
            ASSERT_TRUE(found) << "no step " << std::string(s.begin(), s.end());
        }
    }
}

// All kEditorButtonCount buttons are checked, the wheel's included. A set makes the comparison
// with the expected names ignore order.
std::set<std::wstring> Disabled(const TFrameGestureEdit& e) {
    std::set<std::wstring> names;
    for (int b = 0; b < kEditorButtonCount; ++b)
        if (!e.ButtonEnabled(static_cast<TDirectionButton>(b))) names.insert(kButtonNames[b]);
    return names;
}

// Each wide character is narrowed one at a time, which suits the ASCII step names. The trailing
// blank after the last step is harmless in a trace.
std::string Trace(const std::vector<std::wstring>& steps) {
    std::wstring s;
    for (const std::wstring& step : steps)
        s += step + L" ";
    return std::string(s.begin(), s.end());
}

// Every case starts from a fresh, Init'ed editor. Worked example: "Mon:1" puts "A" ([TOP]) in
// front and "Down" adds "1", so the gesture is "A1". Then "Mon:2" swaps only the letter, giving
// "B1", and "Mon:0" drops it, giving "1". Clear keeps the monitor letter, but an Undo with no
// strokes left removes it.
TEST(GestureEdit, ButtonsMonitorPositionUndoAndClearComposeTheGesture) {
    // gesture is the coded form, text the readable name, and disabled the buttons expected off
    // after the last step.
    struct Case {
        std::vector<std::wstring> steps;
        std::wstring gesture, text;
        int monitorPos;
        std::set<std::wstring> disabled;
    };
    const Case cases[] = {
        {{}, L"", L"", mpAnywhere, {}},
        {{L"Mon:1"}, L"A", L"[TOP]", mpTop, {L"UP"}},
        {{L"Mon:1", L"Down"}, L"A1", L"[TOP]+DOWN", mpTop, {L"Down", L"SE", L"SW"}},
        {{L"Mon:1", L"Down", L"Mon:2"}, L"B1", L"[BOTTOM]+DOWN", mpBottom, {}},
        {{L"Mon:1", L"Down", L"Mon:0"}, L"1", L"DOWN", mpAnywhere, {}},
        {{L"Mon:4", L"Mon:3"}, L"C", L"[LEFTSIDE]", mpLeftSide, {L"Left"}},
        {{L"Mon:1", L"Down", L"Undo"}, L"A", L"[TOP]", mpTop, {}},
        {{L"Mon:1", L"Down", L"Undo", L"Undo"}, L"", L"", mpAnywhere, {}},
        {{L"Undo"}, L"", L"", mpAnywhere, {}},
        {{L"Mon:1", L"Down", L"Right", L"Clear"}, L"A", L"[TOP]", mpTop, {}},
        {{L"UP", L"Right", L"UP"}, L"030", L"UP+RIGHT+UP", mpAnywhere, {L"UP", L"NE", L"NW"}},
        {{L"NE", L"Left"}, L"42", L"NE+LEFT", mpAnywhere, {L"Left", L"NW", L"SW"}},
        {{L"Set:D13"}, L"D13", L"[RIGHTSIDE]+DOWN+RIGHT", mpRightSide, {}},
        {{L"Set:D13", L"Undo"}, L"D1", L"[RIGHTSIDE]+DOWN", mpRightSide, {}},
        // Loading another gesture leaves nothing of the last stroke behind.
        {{L"UP", L"Set:"}, L"", L"", mpAnywhere, {}},
        {{L"Set:B0", L"Set:2"}, L"2", L"LEFT", mpAnywhere, {}},
        // A new gesture starts anywhere, whatever the one before started at.
        {{L"Mon:1", L"Down", L"Init"}, L"", L"", mpAnywhere, {}},
        {{L"Mon:9"}, L"", L"", mpAnywhere, {}},
        // The wheel's notches: never the same twice in a row, any stroke after them.
        {{L"Right", L"WheelDown"}, L"3V", L"RIGHT+WHEELDOWN", mpAnywhere, {L"WheelDown"}},
        {{L"WheelUp", L"UP", L"WheelUp", L"Undo"}, L"U0", L"WHEELUP+UP", mpAnywhere, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Trace(c.steps));
        // The constructor's callback answers whether diagonal buttons are shown. Here it is always
        // true, so all eight directions are on offer.
        TFrameGestureEdit e([] { return true; });
        e.Init();
        RunSteps(e, c.steps);
        std::wstring name, gesture;
        // GetGesture fills the readable name first and the coded gesture second.
        e.GetGesture(name, gesture);
        EXPECT_EQ(gesture, c.gesture);
        EXPECT_EQ(name, c.text);
        EXPECT_EQ(e.MonitorPos(), c.monitorPos);
        EXPECT_EQ(Disabled(e), c.disabled);
    }
}

// Worked example: pressing NE (-1, 1) turns off UP (-1, 0), because UP lies within NE. SE (1, 1)
// stays on: neither is within the other, since the vertical parts differ. Only the eight direction
// buttons are checked, not the wheel.
TEST(GestureEdit, AStrokeDisablesItselfAndTheDirectionsThatContainItOrItContains) {
    // Each button as its two components: vertical (-1 up, 1 down) and horizontal.
    const int vertical[] = {-1, 1, 0, 0, -1, -1, 1, 1};
    // The index order matches kButtonNames: UP, Down, Left, Right, NE, NW, SE, SW.
    const int horizontal[] = {0, 0, -1, 1, 1, -1, 1, -1};
    for (int pressed = 0; pressed < kDirectionButtonCount; ++pressed) {
        TFrameGestureEdit e([] { return true; });
        e.Init();
        e.DirectionClick(static_cast<TDirectionButton>(pressed));
        for (int b = 0; b < kDirectionButtonCount; ++b) {
            // inner lies within outer when each of inner's nonzero components equals outer's, so a
            // straight direction lies within both diagonals that share its sign.
            const auto within = [&](int inner, int outer) {
                return (vertical[inner] == 0 || vertical[inner] == vertical[outer]) &&
                       (horizontal[inner] == 0 || horizontal[inner] == horizontal[outer]);
            };
            // A button is off when either direction contains the other. This includes the pressed
            // button itself, which trivially contains itself.
            const bool off = within(b, pressed) || within(pressed, b);
            EXPECT_EQ(e.ButtonEnabled(static_cast<TDirectionButton>(b)), !off)
                << "pressed " << pressed << ", button " << b;
        }
    }
}

TEST(GestureEdit, HiddenDiagonalsStillShowALoadedDiagonalGestureInFull) {
    bool diagonals = false;
    // The lambda captures diagonals by reference, so the editor sees a later change, but only when
    // it asks again.
    TFrameGestureEdit e([&] { return diagonals; });
    e.Init();
    // The loop relies on btnNE through btnSW being the four diagonals in a row.
    for (int b = btnNE; b <= btnSW; ++b)
        EXPECT_FALSE(e.ButtonVisible(static_cast<TDirectionButton>(b)));
    EXPECT_TRUE(e.ButtonVisible(btnUP));

    // "A403" holds an NE stroke that no visible button could enter. The name and the preview must
    // still show it.
    e.SetGesture(L"A403");
    std::wstring name, gesture;
    e.GetGesture(name, gesture);
    EXPECT_EQ(name, L"[TOP]+NE+UP+RIGHT");
    EXPECT_EQ(gesture, L"A403");
    // The expected picture is drawn by TFrmDrawGesture itself at the preview's size. The
    // comparison is between the recorded drawing operations, not pixels.
    TPicture expected(kGesturePreviewWidth, kGesturePreviewHeight);
    TRecordingCanvas canvas(expected);
    TFrmDrawGesture::GetImage(L"A403", canvas, expected.Width, expected.Height);
    EXPECT_EQ(e.imgPreview().ops, expected.ops);

    // The setting is asked afresh whenever the buttons reset.
    diagonals = true;
    // Clear is what makes the buttons reset, so this is where the new setting is read.
    e.btnClearClick();
    EXPECT_TRUE(e.ButtonVisible(btnSW));
}

TEST(GestureEdit, ThePreviewFollowsTheGestureAndScalesWithTheDpi) {
    TFrameGestureEdit e([] { return true; });
    e.Init();
    // An empty gesture's preview is expected to hold exactly the operations of ClearImage.
    TPicture blank(kGesturePreviewWidth, kGesturePreviewHeight);
    TRecordingCanvas blankCanvas(blank);
    TFrmDrawGesture::ClearImage(blankCanvas);
    EXPECT_EQ(e.imgPreview().ops, blank.ops);

    e.DirectionClick(btnUP);
    e.DirectionClick(btnRight);
    EXPECT_NE(e.imgPreview().ops, blank.ops);
    // At 144 dpi the preview measures 158 by 150. The same gesture drawn at that size must match
    // operation for operation.
    const TPicture big = e.Preview(144);
    EXPECT_EQ(big.Width, 158);
    EXPECT_EQ(big.Height, 150);
    TPicture expected(158, 150);
    TRecordingCanvas canvas(expected);
    // "03" is the coded form of UP then RIGHT, the two clicks made above.
    TFrmDrawGesture::GetImage(L"03", canvas, 158, 150);
    EXPECT_EQ(big.ops, expected.ops);

    // Two undos take back both strokes, and the preview goes back to the blank one.
    e.btnUndoClick();
    e.btnUndoClick();
    EXPECT_EQ(e.imgPreview().ops, blank.ops);
}

// Each Mirror call records the editor's readable text, so the vector lists what the view was
// shown, in order.
class CountingGestureView : public IGestureEditView {
  public:
    explicit CountingGestureView(const TFrameGestureEdit& e) : editor(e) {}
    void Mirror() override { texts.push_back(editor.Text()); }
    const TFrameGestureEdit& editor;
    std::vector<std::wstring> texts;
};

// Seven texts for six actions: attaching the view shows the current, empty text at once.
// SetGesture works even with diagonals hidden. Clear keeps "[BOTTOM]", and only Init empties it.
TEST(GestureEdit, EveryChangeReachesTheView) {
    TFrameGestureEdit e([] { return false; });
    CountingGestureView view(e);
    e.SetView(&view);
    e.SetGesture(L"03"); // as the wizard loads a binding
    e.cbxMonitorPosSelect(mpBottom);
    e.DirectionClick(btnLeft);
    e.btnUndoClick();
    e.btnClearClick();
    e.Init();
    const std::vector<std::wstring> expected = {L"",
                                                L"UP+RIGHT",
                                                L"[BOTTOM]+UP+RIGHT",
                                                L"[BOTTOM]+UP+RIGHT+LEFT",
                                                L"[BOTTOM]+UP+RIGHT",
                                                L"[BOTTOM]",
                                                L""};
    EXPECT_EQ(view.texts, expected);
    // After the view is detached, a change must not call the old view.
    e.SetView(nullptr);
    e.DirectionClick(btnUP); // no view: nothing to reach
    EXPECT_EQ(view.texts.size(), expected.size());
}

// --- program editor --------------------------------------------------------------------------

TEST(ProgramEdit, AnActionTextSplitsAtItsFirstBar) {
    // The platform fake is declared first, so it outlives every editor in the test.
    fake::FakePlatform platform;
    struct Case {
        const wchar_t* initdata;
        const wchar_t* program;
        const wchar_t* param;
    };
    // Only the first bar splits, and blanks before the program are trimmed. The parameter is kept
    // as written, including its blanks and any further bars.
    const Case cases[] = {
        {L"%WINDIR%\\notepad.exe|C:\\a.txt", L"%WINDIR%\\notepad.exe", L"C:\\a.txt"},
        {L"", L"", L""},
        {L"C:\\Docs", L"C:\\Docs", L""},
        {L"C:\\Tools\\x.exe|", L"C:\\Tools\\x.exe", L""},
        {L"  C:\\Tools\\x.exe|a|b", L"C:\\Tools\\x.exe", L"a|b"},
        {L"x.exe| -q ", L"x.exe", L" -q "},
        {L"|-q", L"", L"-q"},
    };
    // One editor serves every case, so each SetProgram must replace both parts left by the case
    // before.
    TFrameProgramEdit e;
    for (const Case& c : cases) {
        e.SetProgram(c.initdata);
        // Both outputs start as "old" to show that GetProgram writes them even when a part is
        // empty.
        std::wstring prog = L"old", param = L"old";
        // The result is true only when the program part is non-empty. "|-q" returns false, yet it
        // still hands back "-q".
        EXPECT_EQ(e.GetProgram(prog, param), *c.program != 0) << c.initdata;
        EXPECT_EQ(prog, c.program) << c.initdata;
        EXPECT_EQ(param, c.param) << c.initdata;
    }
}

TEST(ProgramEdit, SetIsEnabledOnlyForAnExistingFileAsWrittenOrExpanded) {
    fake::FakePlatform platform;
    platform.system.environment = {{L"WINDIR", L"C:\\Windows"}};
    platform.files.files[L"C:\\Windows\\notepad.exe"] = {};
    // The folder appears with and without its trailing backslash, so "%WINDIR%" expanded either
    // way is found as a folder and not as a file.
    platform.files.folders = {L"C:\\Windows", L"C:\\Windows\\"};
    struct Case {
        const wchar_t* program;
        bool enabled;
    };
    const Case cases[] = {
        {L"C:\\Windows\\notepad.exe", true},
        {L"%WINDIR%\\notepad.exe", true},
        {L"C:\\Windows", false},
        {L"%WINDIR%", false},
        {L"notepad.exe", false},
        {L"%WINDIR%\\missing.exe", false},
        {L"", false},
    };
    for (const Case& c : cases) {
        // One editor takes the text as typed and the other loads it with a parameter appended.
        // Both must reach the same verdict on Set.
        TFrameProgramEdit typed, loaded;
        int changes = 0;
        typed.OnProgramChange = [&] { ++changes; };
        typed.txtProgramChange(c.program);
        loaded.SetProgram(std::wstring(c.program) + L"|-q");
        EXPECT_EQ(typed.SetEnabled(), c.enabled) << c.program;
        EXPECT_EQ(loaded.SetEnabled(), c.enabled) << c.program;
        // Only the typed editor has the hook, so this counts that one typed change fires exactly
        // one notification.
        EXPECT_EQ(changes, 1);
    }
}

// Handle returns a fixed number, so the test can see that the menu and the dialog are owned by
// this view.
class ProgramView : public IProgramEditView {
  public:
    explicit ProgramView(const TFrameProgramEdit& e) : editor(e) {}
    void Mirror() override { shown.push_back(editor.Program() + L"|" + editor.Param()); }
    HWindow Handle() override { return 0x4242; }
    const TFrameProgramEdit& editor;
    std::vector<std::wstring> shown;
};

TEST(ProgramEdit, BrowseOpensTheFileDialogInTheChosenFolderAndTakesThePickedFile) {
    fake::FakePlatform platform;
    platform.system.specialFolders = {{0, L"C:\\Users\\me\\Desktop"},
                                      {11, L"C:\\Users\\me\\Start Menu"},
                                      {22, L"C:\\ProgramData\\Start Menu"},
                                      {5, L"C:\\Users\\me\\Documents"}};
    // The menu is expected at 470, 320: 30 to the left of and 20 below this cursor.
    platform.input.cursor = {500, 300};
    struct Case {
        const wchar_t* entry;
        const wchar_t* folder;
    };
    const Case cases[] = {
        {L"Desktop", L"C:\\Users\\me\\Desktop"},
        {L"Start Menu", L"C:\\Users\\me\\Start Menu"},
        {L"Start Menu All Users", L"C:\\ProgramData\\Start Menu"},
        {L"Documents", L"C:\\Users\\me\\Documents"},
    };
    for (const Case& c : cases) {
        TFrameProgramEdit e;
        ProgramView view(e);
        e.SetView(&view);
        e.SetProgram(L"old.exe|-q");
        // The platform is shared across the cases, so its records of popups and dialogs are
        // cleared before each click.
        platform.desktop.popups.clear();
        platform.desktop.fileDialogs.clear();
        platform.desktop.pick = {c.entry};
        platform.desktop.fileDialogChoice = L"C:\\Program Files\\Tools\\tool.exe";
        // One click shows the folder menu. The picked entry then opens the file dialog in that
        // folder, with the filter "*.*".
        e.SpeedButton1Click();

        ASSERT_EQ(platform.desktop.popups.size(), 1u);
        const auto& menu = platform.desktop.popups[0];
        EXPECT_EQ(menu.captions,
                  (std::vector<std::wstring>{L"Desktop", L"Start Menu", L"Start Menu All Users",
                                             L"Documents"}));
        EXPECT_EQ(menu.at, (TPoint{470, 320}));
        EXPECT_EQ(menu.owner, 0x4242u);
        using Dialogs = std::vector<fake::FakeDesktop::FileDialog>;
        EXPECT_EQ(platform.desktop.fileDialogs, (Dialogs{{0x4242, c.folder, L"*.*"}}));
        std::wstring prog, param;
        e.GetProgram(prog, param);
        EXPECT_EQ(prog, L"C:\\Program Files\\Tools\\tool.exe") << c.entry;
        // Only the program is replaced. The parameter loaded earlier survives the browse.
        EXPECT_EQ(param, L"-q") << c.entry;
        EXPECT_EQ(view.shown.back(), L"C:\\Program Files\\Tools\\tool.exe|-q");
    }

    // Cancelling the dialog, or closing the menu without a pick, changes nothing.
    for (const std::vector<std::wstring>& pick :
         {std::vector<std::wstring>{L"Start Menu"}, std::vector<std::wstring>{}}) {
        TFrameProgramEdit e;
        e.SetProgram(L"old.exe|-q");
        platform.desktop.pick = pick;
        platform.desktop.fileDialogChoice.clear();
        e.SpeedButton1Click();
        std::wstring prog, param;
        e.GetProgram(prog, param);
        EXPECT_EQ(prog + L"|" + param, L"old.exe|-q");
    }
}

class ModalView : public IModalProgramView {
  public:
    explicit ModalView(fake::FakeDesktop& d) : desktop(d) {}
    // ShowModal notes whether the fake desktop holds a join while the window is up, and counts
    // each show. It lets whileShown act as the user would, then answers as told.
    bool ShowModal() override {
        attachedWhileShown = !desktop.attached.empty();
        ++shows;
        if (whileShown) whileShown();
        return answer;
    }
    fake::FakeDesktop& desktop;
    bool answer = true;
    int shows = 0;
    bool attachedWhileShown = false;
    std::function<void()> whileShown;
};

TEST(FrmProgramEdit, GetProgramShowsTheWindowJoinedToTheForegroundProgram) {
    fake::FakePlatform platform;
    platform.desktop.foreground = platform.desktop.AddWindow(7, 70);
    struct Case {
        const char* what;
        bool attachFails;
        bool set;
        bool shown;
        bool answer;
    };
    // When the join fails, the window is never shown, the answer is false and both outputs stay as
    // they were.
    const Case cases[] = {
        {"closed with Set", false, true, true, true},
        {"cancelled", false, false, true, false},
        {"the join fails", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform.desktop.attachFails = c.attachFails;
        ModalView view(platform.desktop);
        view.answer = c.set;
        TFrmProgramEdit w(&view);
        // The user's typing happens through the editor only while the window is modal, so any
        // change outside would show up as a wrong result.
        view.whileShown = [&] {
            w.Editor().txtProgramChange(L"C:\\Tools\\x.exe");
            w.Editor().txtParamChange(L"-q");
        };
        std::wstring prog = L"before", param = L"before";
        EXPECT_EQ(w.GetProgram(prog, param), c.answer);
        EXPECT_EQ(view.shows, c.shown ? 1 : 0);
        EXPECT_EQ(view.attachedWhileShown, c.shown);
        // Whatever the outcome, no join may be left on the desktop afterwards.
        EXPECT_TRUE(platform.desktop.attached.empty()) << "the join is undone";
        // The outputs change only on a true answer; otherwise they keep "before".
        EXPECT_EQ(prog + L" " + param, c.answer ? L"C:\\Tools\\x.exe -q" : L"before before");
    }
}

} // namespace
} // namespace fg
