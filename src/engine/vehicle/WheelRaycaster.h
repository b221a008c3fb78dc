#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <vector>

class btCollisionObject;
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

    // What each ray since the last Forget met, in order (nullptr: nothing). The vehicle casts one
    // ray per wheel, in wheel order, so after a step entry w is wheel w's ground.
    const std::vector<const btCollisionObject*>& hits() const { return hits_; }
    void Forget() { hits_.clear(); }

private:
    btCollisionWorld& world_;
    int ownBody_;
    std::vector<const btCollisionObject*> hits_;
};

}  // namespace od::engine
