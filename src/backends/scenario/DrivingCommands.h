#pragma once

namespace od::scenario {

// Registers the driving commands (hold, drive-into, teleport) and the expectations near,
// speed-above, speed-below, turned-above and upright. They act on VehicleSceneRegistry's active
// player vehicle.
void RegisterDrivingScenarioCommands();

}  // namespace od::scenario
