#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/vehicle/DriveModel.h"
#include "engine/vehicle/Gearbox.h"
#include "engine/vehicle/WheelRaycaster.h"
#include "platform/Ref.h"

namespace od {
class VehicleController;
}

namespace od::engine {

class PhysicsWorld;

// One car in the Bullet world: a ray-cast vehicle on the car's rigid body. CarStepper runs it at
// the start of each simulation step. Every step it takes the handling from its
// VehicleController's fields, turns the inputs into engine, brake and steering commands, runs
// the wheels, adds the air's drag and downforce, and places the wheel objects.
class RaycastCar {
public:
    RaycastCar(VehicleController& controller, PhysicsWorld& world, btRigidBody& chassis);
    ~RaycastCar();
    RaycastCar(const RaycastCar&) = delete;
    RaycastCar& operator=(const RaycastCar&) = delete;

    const btRigidBody& chassis() const { return *vehicle_.getRigidBody(); }
    const btRaycastVehicle& vehicle() const { return vehicle_; }

    // One step of `step` seconds, before Bullet moves the bodies.
    void Step(btScalar step);

private:
    // The controller still drives the body this car was built on, and that body simulates.
    bool ChassisValid(VehicleController& controller) const;
    void Tune(const VehicleController& controller, float rearGripShare);
    void ApplyAir(const VehicleController& controller, float step);
    void ShowWheels(VehicleController& controller);
    float ScrapeSpeed() const;  // m/s the body slides along what touches it
    void ReadWheel(VehicleController& controller, int wheel, const DriverInputs& in,
                   float forwardSpeed) const;

    Ref<VehicleController> controller_;
    PhysicsWorld& world_;
    WheelRaycaster raycaster_;
    btRaycastVehicle::btVehicleTuning tuning_;
    btRaycastVehicle vehicle_;
    DriveMemory memory_;
    EngineMemory engine_;
};

}  // namespace od::engine
