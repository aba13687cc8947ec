/*
 * Routes each setting the configuration reads to the part that uses it by filling
 * TSettingsConsumers with callbacks that capture their targets by reference, so those targets must
 * outlive the consumers. The Add functions fill slots first, and WireSettings then replaces some
 * of them. Because each assignment overwrites its slot, the order of these calls decides which
 * consumer a setting ends up with. CheckConsumers runs only after every slot is filled.
 */
#include "startup/UnitSettingsWiring.h"

#include "actions/UnitActionRunner.h"
#include "capture/UnitFrmMouseMonitor.h"
#include "capture/UnitFrmScratchpad.h"
#include "capture/UnitRightButtonGate.h"
#include "gestures/UnitFrmGestures.h"
#include "platform/HandlesLog.h"
#include "ui/UnitFrmConfig.h"

namespace fg {

void AddMovementConsumers(TSettingsConsumers& c, TMovementSettings& s) {
    // The settings file keeps it; nothing reads it.
    c.prTimethreshold = [](int) {};
    c.prXThreshold = [&s](int v) { s.xThreshold = v; };
    c.prYThreshold = [&s](int v) { s.yThreshold = v; };
    c.prDirectionThreshold = [&s](int v) { s.directionThreshold = v; };
    c.prDeltaBias = [&s](float v) { s.deltaBias = v; };
    c.prDirectionBias = [&s](float v) { s.directionBias = v; };
    // These two slots are replaced in WireSettings so that the gate's start box follows them as
    // well.
    c.prXPixelThreshold = [&s](int v) { s.XPixelThreshold = v; };
    c.prYPixelThreshold = [&s](int v) { s.YPixelThreshold = v; };
    // AddMonitorConsumers overwrites this slot right after this call returns, so the monitor's own
    // setter is the one that runs.
    c.prEnableDiagonals = [&s](bool v) { s.EnableDiagonals = v; };
    c.prPreciseCorners = [&s](bool v) { s.PreciseCorners = v; };
}

void AddMonitorConsumers(TSettingsConsumers& c, TFrmMouseMonitor& m) {
    AddMovementConsumers(c, m.MovementSettings());
    c.prHelpPause = [&m](int v) { m.prHelpPause(v); };
    c.prEnableHelpPause = [&m](bool v) { m.prEnableHelpPause(v); };
    // Replaces the movement-settings consumer that AddMovementConsumers set just before.
    c.prEnableDiagonals = [&m](bool v) { m.prEnableDiagonals(v); };
    c.prEnableDrawing = [&m](bool v) { m.prEnableDrawing(v); };
    c.prMouseCordingToogle = [&m](bool v) { m.prMouseCordingToogle(v); };
}

void AddScratchpadConsumers(TSettingsConsumers& c, TFrmScratchPad& pad) {
    c.prScratchpadEnable = [&pad](bool v) { pad.prEnable(v); };
    c.prFadeTime = [&pad](int v) { pad.prFadeTime(v); };
}

void AddDispatcherConsumers(TSettingsConsumers& c, TFrmGestures& g, TActionRunner& runner) {
    c.prEnableSuggestions = [&g](bool v) { g.prEnableSuggestions(v); };
    c.prEnabledAutoCorrection = [&g](bool v) { g.prEnabledAutoCorrection(v); };
    c.prExecutePause = [&runner](int v) { runner.ExecutePause = v; };
}

void WireSettings(const TGestureRoad& road, TFrmConfig& config) {
    TSettingsConsumers& c = config.Consumers();
    AddMonitorConsumers(c, road.monitor);
    AddScratchpadConsumers(c, road.scratchpad);
    AddDispatcherConsumers(c, road.gestures, road.runner);
    c.prLogHandles = [](bool v) { EnableHandlesLog(v); };
    TRightButtonGate& gate = road.gate;
    // The gate's start box is the analysis's.
    TMovementSettings& movement = road.monitor.MovementSettings();
    // Stores the new value and passes the pair on, with the other axis read from the movement
    // settings. A new X of 12, with Y already at 10, sets the start box to 12 by 10.
    c.prXPixelThreshold = [&gate, &movement](int v) {
        movement.XPixelThreshold = v;
        gate.SetStartBox(v, movement.YPixelThreshold);
    };
    c.prYPixelThreshold = [&gate, &movement](int v) {
        movement.YPixelThreshold = v;
        gate.SetStartBox(movement.XPixelThreshold, v);
    };
    c.prHoldBackRightButton = [&gate](bool v) { gate.SetOn(v); };
    c.prRightButtonHoldTime = [&gate](int v) { gate.SetHoldTime(v); };
    c.prRightButtonBypassKey = [&gate](int v) { gate.SetBypassKey(v); };
    // The gate holds back the button gestures are drawn with.
    TFrmMouseMonitor& monitor = road.monitor;
    // Tells the monitor first, then hands the gate the button that GestureButtonOf maps v to.
    c.prGestureButton = [&gate, &monitor](int v) {
        monitor.prGestureButton(v);
        gate.SetButton(GestureButtonOf(v));
    };
    // Runs after every replacement above, so it sees the final set of consumers.
    config.CheckConsumers();
}

} // namespace fg
