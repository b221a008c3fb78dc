/*
 * Ties a car's simulation, sound and effects to the life of its controller component. Creation and
 * showing both register the vehicle and try to attach a simulated car; late updates and collisions
 * feed sound and effects. Hiding drops sound and effects but keeps the simulated car and the
 * registration, which go at destruction. The three side tables are function statics keyed by the
 * controller's address, so an entry must not outlive its controller.
 */
#include "platform/VehicleController.h"

#include <memory>
#include <unordered_map>

#include "engine/physics/BulletAccess.h"
#include "engine/vehicle/CarEffects.h"
#include "engine/vehicle/CarSound.h"
#include "engine/vehicle/RaycastCar.h"
#include "platform/Time.h"
#include "platform/RigidBody.h"
#include "platform/Transform.h"
#include "platform/VehicleSceneRegistry.h"

namespace od {

namespace {
// The Bullet side of every controller that has one. Bullet steps the cars in the order they
// were made, so a run repeats exactly; this map is only ever searched.
std::unordered_map<const VehicleController*, std::unique_ptr<engine::RaycastCar>>& Cars() {
    static std::unordered_map<const VehicleController*, std::unique_ptr<engine::RaycastCar>> cars;
    return cars;
}

std::unordered_map<const VehicleController*, engine::CarSound>& Sounds() {
    static std::unordered_map<const VehicleController*, engine::CarSound> sounds;
    return sounds;
}

std::unordered_map<const VehicleController*, engine::CarEffects>& Effects() {
    static std::unordered_map<const VehicleController*, engine::CarEffects> effects;
    return effects;
}

// Builds the car on the controller's rigid body, once that body is in the physics world. The
// car lives as long as the controller: disabling the controller leaves it on its wheels.
void Attach(VehicleController& controller) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    RigidBody* body = controller.rigidBody();
    // Without a world or a body nothing is built; a later OnShown tries again.
    if (!world || !body) return;
    btRigidBody* chassis = engine::BulletBodyOf(*world, *body);
    if (!chassis) return;
    auto& car = Cars()[&controller];
    // Repeated calls are harmless while the chassis is unchanged: the existing car and its state
    // stay. A different chassis means the old car refers to the wrong body and must be replaced.
    if (car && &car->chassis() == chassis) return;
    // The old car is destroyed before the new one is constructed, so the two never exist side by
    // side for one controller.
    car.reset();
    car = std::make_unique<engine::RaycastCar>(controller, *world, *chassis);
}
}  // namespace

void VehicleController::ReleaseInputs() {
    throttleInput = 0;
    brakeInput = 0;
    steerInput = 0;
    handbrakeInput = false;
    // Boost is a factor, so its neutral value is 1 and not 0.
    boostInput = 1;
}

RigidBody* VehicleController::rigidBody() const {
    return GetComponent<RigidBody>();
}

// The length of the whole velocity, so falling and sliding sideways count too. It is 0 without a
// rigid body.
float VehicleController::speed() const {
    const RigidBody* body = rigidBody();
    return body ? body->velocity().magnitude() : 0.0f;
}

// Signed: negative while the car rolls backwards, and near 0 in a pure sideways slide even when
// speed() is high.
float VehicleController::forwardSpeed() const {
    const RigidBody* body = rigidBody();
    return body ? Vector3::Dot(body->velocity(), transform().forward()) : 0.0f;
}

const VehicleController::WheelState& VehicleController::wheelState(int wheel) const {
    // A shared default state answers for wheels out of range, so the returned reference is valid
    // for any index, also before wheelStates_ has entries.
    static const WheelState none;
    if (wheel < 0 || wheel >= static_cast<int>(wheelStates_.size())) return none;
    return wheelStates_[static_cast<std::size_t>(wheel)];
}

void VehicleController::OnCreated() {
    // Starts the engine at idle speed, using the idleRpm set by the time of creation.
    engineRpm_ = idleRpm;
    // Even a controller disabled from the start keeps its car on its wheels.
    VehicleSceneRegistry::Register(*this);
    Attach(*this);
}

void VehicleController::OnShown() {
    // Registering again moves this vehicle to the newest place, so a player car that is shown
    // takes over as the active one.
    VehicleSceneRegistry::Register(*this);
    Attach(*this);
}

void VehicleController::OnLateUpdate() {
    // The lookup creates the entry on first use, and again after OnHidden has removed it, so no
    // separate setup is needed.
    Sounds()[this].Update(*this, Time::deltaTime());
    Effects()[this].Update(*this, Time::deltaTime(), Time::time());
}

void VehicleController::OnCollisionEntered(const Collision& collision) {
    // A collision may arrive before the first late update; the lookup then creates the entries
    // here.
    Sounds()[this].Hit(*this, collision);
    Effects()[this].Hit(*this, collision, Time::time());
}

void VehicleController::OnHidden() {
    // Uses find, since a plain lookup would create a sound just to stop it. Stop needs the entry,
    // so erasing comes after.
    if (auto it = Sounds().find(this); it != Sounds().end()) {
        it->second.Stop(*this);
        Sounds().erase(it);
    }
    Effects().erase(this);
}

void VehicleController::OnDestroyed() {
    // Taken off the registry first, so the vehicle can no longer be picked as the active one while
    // its parts are removed.
    VehicleSceneRegistry::Unregister(*this);
    // Keys are addresses: an entry left behind could be taken for that of a later controller
    // placed at the same address.
    Cars().erase(this);
    Sounds().erase(this);
    Effects().erase(this);
}

void VehicleController::Describe(ClassBuilder<VehicleController>& c) {
    using V = VehicleController;
    // Names are given as strings, so renaming a member does not change its registered name.
    // Measured values such as speed and wheel states are not listed.
    c.Field("motorForce", &V::motorForce)
        .Field("topSpeed", &V::topSpeed)
        .Field("reverseSpeed", &V::reverseSpeed)
        .Field("boostTopSpeedShare", &V::boostTopSpeedShare)
        .Field("drive", &V::drive)
        .Field("brakeForce", &V::brakeForce)
        .Field("handbrakeForce", &V::handbrakeForce)
        .Field("engineBraking", &V::engineBraking)
        .Field("rollingResistance", &V::rollingResistance)
        .Field("airDrag", &V::airDrag)
        .Field("downforce", &V::downforce)
        .Field("maxSteerAngle", &V::maxSteerAngle)
        .Field("highSpeedSteer", &V::highSpeedSteer)
        .Field("steerSpeed", &V::steerSpeed)
        .Field("grip", &V::grip)
        .Field("handbrakeGrip", &V::handbrakeGrip)
        .Field("rollStability", &V::rollStability)
        .Field("idleRpm", &V::idleRpm)
        .Field("redlineRpm", &V::redlineRpm)
        .Field("gearCount", &V::gearCount)
        .Field("gearStep", &V::gearStep)
        .Field("cylinders", &V::cylinders)
        .Field("engineRoughness", &V::engineRoughness)
        .Field("wheelRadius", &V::wheelRadius)
        .Field("wheelWidth", &V::wheelWidth)
        .Field("frontAxle", &V::frontAxle)
        .Field("rearAxle", &V::rearAxle)
        .Field("trackWidth", &V::trackWidth)
        .Field("wheelMountHeight", &V::wheelMountHeight)
        .Field("suspensionRestLength", &V::suspensionRestLength)
        .Field("suspensionStiffness", &V::suspensionStiffness)
        .Field("suspensionDamping", &V::suspensionDamping)
        .Field("suspensionCompression", &V::suspensionCompression)
        .Field("wheels", &V::wheels)
        .Field("isPlayerVehicle", &V::isPlayerVehicle)
        .Field("canControl", &V::canControl)
        .Field("externalController", &V::externalController)
        .Field("throttleInput", &V::throttleInput)
        .Field("brakeInput", &V::brakeInput)
        .Field("steerInput", &V::steerInput)
        .Field("handbrakeInput", &V::handbrakeInput)
        .Field("boostInput", &V::boostInput)
        .Operation("SetEnabled", &V::SetEnabled)
        .Operation("ReleaseInputs", &V::ReleaseInputs);
}

}  // namespace od
