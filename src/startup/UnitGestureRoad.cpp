#include "startup/UnitGestureRoad.h"

#include "app/UnitMisc.h"
#include "capture/UnitFrmMouseMonitor.h"
#include "capture/UnitFrmScratchpad.h"
#include "capture/UnitRightButtonGate.h"
#include "gestures/UnitFrmGestures.h"
#include "gestures/UnitGestureStore.h"
#include "platform/Errors.h"
#include "platform/IDesktop.h"
#include "platform/ISystem.h"
#include "platform/Platform.h"

#include <utility>

namespace fg {

std::function<bool(HWindow)>
GateLeavesAlone(TFrmGestures& gestures, std::function<bool(const std::wstring&)> noRightClick) {
    if (!noRightClick)
        throw TUserError(L"The right-button gate has no list of the programs to leave alone");
    // Asked when the program in front changes, never by the hook. A program run with more
    // rights than this copy would never get a click handed on: the system drops input sent to it.
    return [&gestures, noRight = std::move(noRightClick)](HWindow foreground) {
        if (noRight(GetWindowEXEName(foreground)) || gestures.ProgramIsDisabled()) return true;
        const std::uint32_t pid = foreground ? Os().desktop->WindowProcessId(foreground) : 0;
        return pid != 0 && Os().system->ProcessOutOfReach(pid);
    };
}

void WireGestureRoad(const TGestureRoad& road) {
    TGesturesParts& dispatcher = road.gestures.Parts();
    dispatcher.monitor = &road.monitor;
    // The pop-ups' "Configure" and the scratchpad's "?" open the configuration window's pages.
    dispatcher.showConfigPage = road.showConfigPage;
    road.scratchpad.ShowConfigPage = road.showConfigPage;
    // The hook watches the wheel only while some gesture file binds it.
    TRightButtonGate& gate = road.gate;
    road.gestures.Store().SetWheelBindingsChanged([&gate](bool any) { gate.SetWheelWanted(any); });

    road.gestures.CheckParts();
    road.gate.CheckParts();
}

} // namespace fg
