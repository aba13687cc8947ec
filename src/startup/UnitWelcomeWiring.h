// The welcome window's collaborators as start-up hands them over: the configuration window (which
// shows the welcome window on the first start and from its link), the global example gesture and
// the Edit Gestures window.
#pragma once

#include "ui/UnitFrmWelcome.h"

#include <functional>

namespace fg {

class TFrmConfig;
class TFrmGesturesEdit;

// What a welcome window made again later in the run keeps from the ones before it: once the
// example exists, its link stays grey and the how-to stays until the program ends.
struct TWelcomeRun {
    bool exampleCreated = false;
};

// The welcome window's parts, from the two windows made before it. showEditGestures shows the
// Edit Gestures window and answers its handle. run, when given, remembers the example.
TWelcomeParts WelcomeParts(TFrmConfig& config, TFrmGesturesEdit& editGestures,
                           std::function<HWindow()> showEditGestures, TWelcomeRun* run = nullptr);

// A welcome window just made takes what the run's earlier ones left.
void WelcomeMade(TfrmWelcome& welcome, const TWelcomeRun& run);

// The configuration's way to the welcome window, which each opens the other; welcome answers the
// window, made when first asked for.
void WireWelcome(TFrmConfig& config, std::function<TfrmWelcome&()> welcome);
void WireWelcome(TFrmConfig& config, TfrmWelcome& welcome);

} // namespace fg
