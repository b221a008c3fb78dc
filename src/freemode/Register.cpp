/*
 * Adds the free-mode components to the registry, each under its class name as a string.
 */
#include "freemode/Register.h"

#include "freemode/FreeModeGameManager.h"
#include "freemode/PanelSwitch.h"

namespace od {

void RegisterFreemode(Registry& registry) {
    registry.Add<FreeModeGameManager>("FreeModeGameManager");
    registry.Add<PanelSwitch>("PanelSwitch");
}

}  // namespace od
