/*
 * Gives the welcome window callbacks onto the configuration and Edit Gestures windows. A
 * TWelcomeRun carries across windows made again later, so each new one learns that the example
 * already exists.
 */
#include "startup/UnitWelcomeWiring.h"

#include "gestures/UnitFrmGesturesEdit.h"
#include "ui/UnitFrmConfig.h"

#include <utility>

namespace fg {

TWelcomeParts WelcomeParts(TFrmConfig& config, TFrmGesturesEdit& editGestures,
                           std::function<HWindow()> showEditGestures, TWelcomeRun* run) {
    return {.showConfigPage = [&config](int page) { config.ShowPage(page); },
            .createExampleGesture =
                [&editGestures, run] {
                    // A null run skips this, and the example is then not remembered.
                    if (run) run->exampleCreated = true;
                    editGestures.CreateExampleGlobalGesture();
                },
            .showEditGestures = std::move(showEditGestures)};
}

void WelcomeMade(TfrmWelcome& welcome, const TWelcomeRun& run) {
    if (run.exampleCreated) welcome.ExampleCreatedBefore();
}

void WireWelcome(TFrmConfig& config, std::function<TfrmWelcome&()> welcome) {
    // welcome is called on each request, so a lazily made window is created only when it is first
    // shown.
    config.ShowWelcome = [welcome = std::move(welcome)] { welcome().ShowInFront(); };
}

void WireWelcome(TFrmConfig& config, TfrmWelcome& welcome) {
    WireWelcome(config, [&welcome]() -> TfrmWelcome& { return welcome; });
}

} // namespace fg
