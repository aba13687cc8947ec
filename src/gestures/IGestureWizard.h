// The gesture wizard as the Edit Gestures window uses it: opened empty or on a binding, modally,
// and read after "Finish". The wizard never touches the gesture files.
#pragma once

#include "gestures/UnitGestureStore.h"

#include <string>

namespace fg {

// The three action editors, one per radio button.
enum class TWizardAction { waSingle, waMultiple, waRun };

// What the wizard keeps from one use to the next: the radio button, its fields and the program
// editor's content (a new binding empties only the gesture and keystroke editors). A wizard that
// was let go and made again starts from what the last one kept.
struct TWizardMemory {
    TWizardAction action = TWizardAction::waSingle;
    std::wstring gesture, gestureName, gestureBeforeEdit, actionData;
    TActionType actionType = TActionType::atKeystroke;
    std::wstring program, parameters;
    bool operator==(const TWizardMemory&) const = default;
};

class IGestureWizard {
  public:
    virtual ~IGestureWizard() = default;
    // Both run the wizard modally; true when the user pressed "Finish".
    virtual bool NewGesture() = 0;
    // On the binding handed in through SetGesture, SetActionType and SetActionData (in that
    // order); on the action page when DataPage is true.
    virtual bool EditGesture(bool DataPage) = 0;

    virtual std::wstring Gesture() const = 0;
    virtual void SetGesture(const std::wstring& value) = 0;
    virtual std::wstring GestureName() const = 0;
    virtual TActionType ActionType() const = 0;
    virtual void SetActionType(TActionType value) = 0;
    virtual std::wstring ActionData() const = 0;
    virtual void SetActionData(const std::wstring& value) = 0;

    // A wizard that keeps nothing answers the defaults and ignores what it is handed.
    virtual TWizardMemory Memory() const { return {}; }
    virtual void Recall(const TWizardMemory&) {}
};

} // namespace fg
