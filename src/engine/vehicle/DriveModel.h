#pragma once

#include <array>

#include "platform/VehicleController.h"

namespace od::engine {

// Wheel indices: front left, front right, rear left, rear right.
constexpr int kWheelCount = 4;
constexpr bool IsFrontWheel(int wheel) {
    return wheel < 2;
}

// The driver's inputs as the car obeys them this step: clamped to their ranges, and all
// released when the controller is not obeyed (disabled, hidden, or not allowed to).
struct DriverInputs {
    float throttle = 0;  // 0..1
    float brake = 0;     // 0..1
    float steer = 0;     // -1..1
    bool handbrake = false;
    float boost = 1;  // 1..2.5
};

// What one step carries over to the next.
struct DriveMemory {
    float steerAngle = 0;    // degrees at the front wheels, + right
    bool reversing = false;  // the brake drives the car backwards
    bool brakeHeld = false;  // the brake was held in the previous step
};

// What the wheels are told for one step.
struct DriveCommand {
    std::array<float, kWheelCount> engineForce{};  // N, + forward
    std::array<float, kWheelCount> brakeForce{};   // N, resisting the wheel's rolling
    float steerAngle = 0;                          // degrees at the front wheels, + right
    float rearGripShare = 1;                       // of the rear tyres' grip
    std::array<bool, kWheelCount> driven{};        // the engine turns this wheel
};

DriverInputs InputsOf(const VehicleController& car);

// The engine's pull at `speed` (m/s along the car) as a share of its full force, falling to 0
// at `limit`; full below standstill.
float PullShare(float speed, float limit);

// The top speed the engine can reach with `boost` (1 = none).
float BoostedTopSpeed(const VehicleController& car, float boost);

// The steering angle the wheels turn towards at `speed`: less lock the faster the car goes.
float SteerTarget(const VehicleController& car, float steer, float speed);

// One step of driving a car of `mass` kg: engine, brakes, reverse, handbrake and steering from
// the inputs, at `forwardSpeed` m/s, for a step of `dt` seconds.
DriveCommand ComputeDrive(const VehicleController& car, float mass, const DriverInputs& in,
                          float forwardSpeed, float dt, DriveMemory& memory);

}  // namespace od::engine
