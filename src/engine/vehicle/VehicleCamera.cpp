/*
 * Moves a chase camera behind the active player vehicle once per late update. OnLateUpdate either
 * snaps to the car or eases yaw_ and height_ towards it, and Place turns those two values into a
 * position and a view direction. Only heading and height are smoothed; the ground distance to the
 * car stays fixed.
 */
#include "platform/VehicleCamera.h"

#include <cmath>

#include "platform/Fields.h"
#include "platform/Mathf.h"
#include "platform/Quaternion.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"

namespace od {

Ref<VehicleCamera> VehicleCamera::instance;

namespace {
// The heading of a transform's forward axis over the ground, in degrees; `fallback` when the
// axis points straight up or down.
float HeadingOf(const Transform& t, float fallback) {
    const Vector3 f = t.forward();
    if (f.x * f.x + f.z * f.z < 1e-6f) return fallback;
    // Measured from +z towards +x: a forward axis along +x gives 90 degrees.
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}
}  // namespace

void VehicleCamera::OnCreated() {
    instance = this;
}

void VehicleCamera::SnapTo(const Transform& car) {
    yaw_ = HeadingOf(car, yaw_);
    height_ = car.position().y + thirdPersonHeight;
    // Remembering the car lets the next late update ease instead of snapping again.
    target = const_cast<Transform*>(&car);
    Place(car);
}

void VehicleCamera::Place(const Transform& car) {
    const Vector3 behind = Quaternion::Euler(0, yaw_, 0) * Vector3::forward();
    Vector3 p = car.position() - behind * thirdPersonDistance;
    // Replaces the car's height with the smoothed one, and must precede LookAt, which aims from
    // the final position.
    p.y = height_;
    transform().setPosition(p);
    transform().LookAt(car.position() + Vector3::up() * lookAtHeight);
}

void VehicleCamera::OnLateUpdate() {
    VehicleController* vehicle = VehicleSceneRegistry::activePlayerVehicle();
    if (!vehicle) {
        // Forgetting the target makes the next vehicle, even the same one, start with a snap.
        target.reset();
        return;
    }
    const Transform& car = vehicle->transform();
    // A new car, or one that jumped (a teleport, a reset), is not chased across the map.
    const float far = snapDistance + thirdPersonDistance + thirdPersonHeight;
    // The camera's normal offset is part of the limit, so plain following does not count as a
    // jump: 20 + 6 + 2 allows 28.
    if (target.get() != &car || Vector3::Distance(transform().position(), car.position()) > far) {
        SnapTo(car);
        return;
    }
    const float dt = Time::deltaTime();
    // Closes a share of the remaining angle: a damping of 3 at a dt of 0.02 covers 6 percent.
    // LerpAngle takes the short way round, so 350 to 10 degrees turns by 20.
    yaw_ = Mathf::LerpAngle(yaw_, HeadingOf(car, yaw_), rotationDamping * dt);
    height_ = Mathf::Lerp(height_, car.position().y + thirdPersonHeight, heightDamping * dt);
    Place(car);
}

void VehicleCamera::Describe(ClassBuilder<VehicleCamera>& c) {
    c.Field("thirdPersonDistance", &VehicleCamera::thirdPersonDistance)
        .Field("thirdPersonHeight", &VehicleCamera::thirdPersonHeight)
        .Field("lookAtHeight", &VehicleCamera::lookAtHeight)
        .Field("rotationDamping", &VehicleCamera::rotationDamping)
        .Field("heightDamping", &VehicleCamera::heightDamping)
        .Field("snapDistance", &VehicleCamera::snapDistance)
        .Field("target", &VehicleCamera::target)
        .Static("instance", &VehicleCamera::instance);
}

}  // namespace od
