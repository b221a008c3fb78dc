#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionWorld;

namespace od::engine {

// Finds the ground under a wheel: the nearest solid collider of the physics world, passing
// through trigger volumes (a checkpoint across the road must not lift the wheels) and through
// the car's own colliders.
class WheelRaycaster : public btVehicleRaycaster {
public:
    // `ownBody` is the car's body slot, as its collision objects carry it.
    WheelRaycaster(btCollisionWorld& world, int ownBody) : world_(world), ownBody_(ownBody) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld& world_;
    int ownBody_;
};

}  // namespace od::engine
