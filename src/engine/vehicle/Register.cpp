#include "engine/vehicle/Register.h"

#include "platform/CarBody.h"
#include "platform/TouchControls.h"
#include "platform/VehicleCamera.h"
#include "platform/VehicleController.h"

namespace od::engine {

void RegisterVehicleComponents(Registry& registry) {
    registry.Add<VehicleController>("VehicleController");
    registry.Add<VehicleCamera>("VehicleCamera");
    registry.Add<CarBody>("CarBody");
    // The game's controls derive from the package's and carry its nitro additions.
    if (!registry.Find("TouchControls")) registry.Add<TouchControls>("TouchControls");
}

}  // namespace od::engine
