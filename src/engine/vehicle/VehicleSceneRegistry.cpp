/*
 * Keeps a list of vehicles in order of registration and answers which one the player drives. The
 * list is one function static shared by all callers, and Forget keeps it free of duplicates.
 */
#include "platform/VehicleSceneRegistry.h"

#include <algorithm>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/VehicleController.h"

namespace od {

namespace {
// Oldest first; the active player vehicle is searched from the back.
std::vector<Ref<VehicleController>>& Entries() {
    static std::vector<Ref<VehicleController>> entries;
    return entries;
}

void Forget(VehicleController* vehicle) {
    auto& e = Entries();
    // Entries whose vehicle is gone are swept out along with the one asked for.
    e.erase(std::remove_if(
                e.begin(), e.end(),
                [vehicle](const Ref<VehicleController>& r) { return !r || r.get() == vehicle; }),
            e.end());
}
}  // namespace

VehicleController* VehicleSceneRegistry::activePlayerVehicle() {
    const auto& e = Entries();
    for (auto it = e.rbegin(); it != e.rend(); ++it) {
        VehicleController* v = it->get();
        // Inactive vehicles stay listed and are passed over, so hiding the newest player car hands
        // control to the one before it.
        if (v && v->isPlayerVehicle && v->gameObject().activeInHierarchy()) return v;
    }
    return nullptr;
}

void VehicleSceneRegistry::Register(VehicleController& vehicle) {
    // Removing first moves a known vehicle to the back, where the search begins.
    Forget(&vehicle);
    Entries().emplace_back(&vehicle);
}

void VehicleSceneRegistry::Unregister(VehicleController& vehicle) {
    Forget(&vehicle);
}

void VehicleSceneRegistry::Clear() {
    Entries().clear();
}

}  // namespace od
