// The windows a run may never open: made at their first use, let go once closed (after the
// message that closed them), made again when asked for; the gesture wizard through the Edit
// Gestures window's hold on it.
#include "fakes/FakePlatform.h"
#include "gestures/UnitFrmGestureWizard.h"
#include "startup/UnitLazyGestureWizard.h"
#include "startup/UnitLazyWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fg {
namespace {

// The main thread's posted calls: they run when the test says the current message is done.
struct PostedCalls {
    TLaterCall Later() {
        return [this](std::function<void()> f) { calls.push_back(std::move(f)); };
    }
    void RunAll() {
        auto due = std::move(calls);
        calls.clear();
        for (auto& f : due)
            f();
    }
    std::vector<std::function<void()>> calls;
};

struct Counts {
    int made = 0;
    int freed = 0;
};

struct Window {
    explicit Window(Counts& c) : counts(c) { ++counts.made; }
    ~Window() { ++counts.freed; }
    Counts& counts;
    bool showing = false;
};

std::function<std::unique_ptr<Window>()> Maker(Counts& counts) {
    return [&counts] { return std::make_unique<Window>(counts); };
}

TEST(LazyWindow, MadeAtFirstUseLetGoAfterTheClosingMessageAndMadeAgain) {
    Counts counts;
    PostedCalls posted;
    TLazyWindow<Window> lazy(Maker(counts), posted.Later(), [](Window& w) { return w.showing; });
    EXPECT_EQ(lazy.Made(), nullptr);
    lazy.Closed(); // nothing made, nothing to let go
    EXPECT_TRUE(posted.calls.empty());
    EXPECT_EQ(counts.made, 0);

    Window& first = lazy.Get();
    EXPECT_EQ(&lazy.Get(), &first);
    EXPECT_EQ(counts.made, 1);
    // Closing only asks: the window is still there while the message that closed it is handled.
    lazy.Closed();
    EXPECT_EQ(lazy.Made(), &first);
    posted.RunAll();
    EXPECT_EQ(lazy.Made(), nullptr);
    EXPECT_EQ(counts.freed, 1);

    lazy.Get().showing = true;
    EXPECT_EQ(counts.made, 2);
}

TEST(LazyWindow, AWindowShownAgainBeforeTheCallRunsStaysAndAGoneHolderIgnoresTheCall) {
    Counts counts;
    PostedCalls posted;
    {
        TLazyWindow<Window> lazy(Maker(counts), posted.Later(),
                                 [](Window& w) { return w.showing; });
        lazy.Closed();
        lazy.Get();
        lazy.Closed();
        lazy.Get().showing = true; // opened again by the next message
        posted.RunAll();
        ASSERT_NE(lazy.Made(), nullptr);
        EXPECT_EQ(counts.made, 1);

        lazy.Get().showing = false;
        lazy.Closed();
    }
    EXPECT_EQ(counts.freed, 1);
    posted.RunAll(); // the holder went with the program's end: the late call does nothing
    EXPECT_EQ(counts.freed, 1);
}

// A wizard whose run the test scripts: what the user picks, and what happens while its modal
// loop runs.
struct ScriptedWizard : IGestureWizard {
    explicit ScriptedWizard(Counts& c) : counts(c) { ++counts.made; }
    ~ScriptedWizard() override { ++counts.freed; }
    bool NewGesture() override { return Run(); }
    bool EditGesture(bool) override { return Run(); }
    std::wstring Gesture() const override { return gesture; }
    void SetGesture(const std::wstring& v) override { gesture = v; }
    std::wstring GestureName() const override { return L"(" + gesture + L")"; }
    TActionType ActionType() const override { return type; }
    void SetActionType(TActionType v) override { type = v; }
    std::wstring ActionData() const override { return data; }
    void SetActionData(const std::wstring& v) override { data = v; }

    bool Run() {
        if (duringRun) duringRun();
        gesture = L"UP";
        data = L"000041A";
        return true;
    }
    Counts& counts;
    std::function<void()> duringRun;
    std::wstring gesture, data;
    TActionType type = TActionType::atKeystroke;
};

TEST(LazyGestureWizard, MadeAtTheFirstRunKeptWhileRunningAndUntilTheEditWindowCloses) {
    Counts counts;
    PostedCalls posted;
    TLazyGestureWizard<ScriptedWizard> wizard(
        [&counts] { return std::make_unique<ScriptedWizard>(counts); }, posted.Later(),
        [](ScriptedWizard& w) -> IGestureWizard& { return w; });
    // Read before any run: empty, and nothing made for it.
    EXPECT_EQ(wizard.Gesture(), L"");
    EXPECT_EQ(wizard.ActionData(), L"");
    EXPECT_EQ(counts.made, 0);

    wizard.SetGesture(L"DOWN"); // an edit hands the binding in first
    ASSERT_NE(wizard.Made(), nullptr);
    // The Edit Gestures window closes while the wizard's own loop runs (the end of the program,
    // say) and the posted call arrives inside that loop: the wizard stays.
    wizard.Made()->duringRun = [&] {
        EXPECT_EQ(wizard.Made()->Gesture(), L"DOWN");
        wizard.Closed();
        posted.RunAll();
    };
    EXPECT_TRUE(wizard.EditGesture(true));
    ASSERT_NE(wizard.Made(), nullptr);
    // Its results are read after the run.
    EXPECT_EQ(wizard.GestureName(), L"(UP)");
    EXPECT_EQ(wizard.ActionData(), L"000041A");

    wizard.Closed();
    posted.RunAll();
    EXPECT_EQ(wizard.Made(), nullptr);
    EXPECT_EQ(counts.freed, 1);
    EXPECT_TRUE(wizard.NewGesture());
    EXPECT_EQ(counts.made, 2);
    EXPECT_EQ(wizard.Gesture(), L"UP");
}

// The wizard's own window, whose modal run is what the user does meanwhile.
struct WizardWindow : IGestureWizardView {
    explicit WizardWindow(std::function<void(TFrmGestureWizard&)>& userActs)
        : user(userActs),
          wizard(this, {.diagonalsEnabled = [] { return false; },
                        .gestureListed = [](const std::wstring&) { return false; }}) {
        wizard.FormCreate();
    }
    void Mirror() override {}
    void ShowModal() override {
        showing = true;
        if (user) user(wizard);
        showing = false;
    }
    void EndModal() override { showing = false; }
    bool IsShowing() override { return showing; }
    void FocusKeystroke() override {}
    HWindow ShapeExamplesButton() override { return 0; }
    HWindow ActionExamplesButton() override { return 0; }

    std::function<void(TFrmGestureWizard&)>& user;
    bool showing = false;
    TFrmGestureWizard wizard;
};

// The wizard is let go when Edit Gestures closes; the one made at the next use still has the
// radio button, the fields and the program editor as the user left them, as a wizard kept for the
// whole run would.
TEST(LazyGestureWizard, AWizardMadeAgainKeepsTheChoicesOfTheLastOne) {
    fake::FakePlatform os;
    PostedCalls posted;
    std::function<void(TFrmGestureWizard&)> user;
    TLazyGestureWizard<WizardWindow> wizard(
        [&user] { return std::make_unique<WizardWindow>(user); }, posted.Later(),
        [](WizardWindow& w) -> IGestureWizard& { return w.wizard; });
    user = [](TFrmGestureWizard& w) {
        w.FrameGestureEdit1.SetGesture(L"03");
        w.btnNextClick();
        w.rbRunClick();
        w.FrameProgramEdit1.txtProgramChange(L"C:\\Tools\\x.exe");
        w.FrameProgramEdit1.txtParamChange(L"-q");
        w.btnNextClick();
        w.btnFinishClick();
    };
    ASSERT_TRUE(wizard.NewGesture());
    const TWizardMemory kept = wizard.Made()->wizard.Memory();
    EXPECT_EQ(kept.action, TWizardAction::waRun);
    EXPECT_EQ(kept.program, L"C:\\Tools\\x.exe");
    wizard.Closed();
    posted.RunAll();
    ASSERT_EQ(wizard.Made(), nullptr);

    // The next binding, cancelled: what the user sees is what they left.
    TWizardAction radio = TWizardAction::waSingle;
    std::wstring program, parameters;
    user = [&](TFrmGestureWizard& w) {
        radio = w.Action();
        program = w.FrameProgramEdit1.Program();
        parameters = w.FrameProgramEdit1.Param();
        w.FormClose();
    };
    EXPECT_FALSE(wizard.NewGesture());
    EXPECT_EQ(radio, TWizardAction::waRun);
    EXPECT_EQ(program, L"C:\\Tools\\x.exe");
    EXPECT_EQ(parameters, L"-q");
    EXPECT_EQ(wizard.Made()->wizard.Memory(), kept) << "the fields as the last run left them";
    EXPECT_EQ(wizard.ActionData(), L"C:\\Tools\\x.exe|-q");
}

} // namespace
} // namespace fg
