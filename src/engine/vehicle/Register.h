#pragma once

#include "platform/Registry.h"

namespace od::engine {

// VehicleController, VehicleCamera, and TouchControls unless the game registered its own
// controls under that name first.
void RegisterVehicleComponents(Registry& registry);

}  // namespace od::engine
