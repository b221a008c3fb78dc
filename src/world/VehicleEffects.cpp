/*
 * Switches an effect of the active player vehicle by child index, looking the vehicle up anew on
 * each call.
 */
#include "world/VehicleEffects.h"

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"

namespace od::VehicleEffects {

void SetShown(int child, bool shown) {
    VehicleController* vehicle = VehicleSceneRegistry::activePlayerVehicle();
    // Index 2 needs at least three children.
    if (!vehicle || vehicle->transform().childCount() <= child) return;
    vehicle->transform().GetChild(child)->gameObject().SetActive(shown);
}

}  // namespace od::VehicleEffects
