// The gesture wizard as the Edit Gestures window holds it: made at the first "New Gesture" or
// edit, and given back once the Edit Gestures window closes (its results are read after each run,
// so it cannot go sooner). What it keeps between uses outlives it: a wizard made again has it.
#pragma once

#include "gestures/IGestureWizard.h"
#include "startup/UnitLazyWindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace fg {

// W: the wizard's window; logicOf answers the wizard in it.
template <class W> class TLazyGestureWizard : public IGestureWizard {
  public:
    TLazyGestureWizard(std::function<std::unique_ptr<W>()> build, TLaterCall runLater,
                       std::function<IGestureWizard&(W&)> wizardIn)
        : window(std::move(build), std::move(runLater), [this](W&) { return running; }),
          logicOf(std::move(wizardIn)) {}

    // The Edit Gestures window closed.
    void Closed() { window.Closed(); }
    W* Made() const { return window.Made(); }

    bool NewGesture() override {
        TRunning run{running};
        const bool finished = Wizard().NewGesture();
        memory = Logic().Memory();
        return finished;
    }
    bool EditGesture(bool dataPage) override {
        TRunning run{running};
        const bool finished = Wizard().EditGesture(dataPage);
        memory = Logic().Memory();
        return finished;
    }
    // Read after a run: a wizard that was never made holds nothing.
    std::wstring Gesture() const override { return Made() ? Logic().Gesture() : L""; }
    std::wstring GestureName() const override { return Made() ? Logic().GestureName() : L""; }
    TActionType ActionType() const override {
        return Made() ? Logic().ActionType() : TActionType::atKeystroke;
    }
    std::wstring ActionData() const override { return Made() ? Logic().ActionData() : L""; }
    void SetGesture(const std::wstring& value) override { Wizard().SetGesture(value); }
    void SetActionType(TActionType value) override { Wizard().SetActionType(value); }
    void SetActionData(const std::wstring& value) override { Wizard().SetActionData(value); }

  private:
    // A run spins its own modal loop, where the call that frees the wizard could arrive: the
    // wizard stays while a run is on the stack.
    struct TRunning {
        explicit TRunning(bool& runningFlag) : flag(runningFlag), was(runningFlag) { flag = true; }
        ~TRunning() { flag = was; }
        bool& flag;
        bool was;
    };

    // A wizard made again starts from what the last one kept.
    IGestureWizard& Wizard() {
        const bool fresh = !Made();
        IGestureWizard& wizard = logicOf(window.Get());
        if (fresh && memory) wizard.Recall(*memory);
        return wizard;
    }
    IGestureWizard& Logic() const { return logicOf(*window.Made()); }

    bool running = false;
    std::optional<TWizardMemory> memory; // what the last wizard kept after its last run
    TLazyWindow<W> window;
    std::function<IGestureWizard&(W&)> logicOf;
};

} // namespace fg
