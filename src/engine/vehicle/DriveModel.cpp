#include "engine/vehicle/DriveModel.h"

#include <cmath>

#include "platform/Mathf.h"

namespace od::engine {

namespace {
// Reverse gear pulls with this share of the engine's force.
constexpr float kReverseShare = 0.6f;
// Below this speed (m/s) a fresh press of the brake selects reverse.
constexpr float kStandstill = 1.0f;
// Pressing the gas while rolling backwards faster than this brakes first.
constexpr float kRollingBack = 1.0f;

int DrivenWheelCount(DriveWheels drive) {
    return drive == DriveWheels::All ? 4 : 2;
}

bool IsDriven(DriveWheels drive, int wheel) {
    switch (drive) {
        case DriveWheels::Front:
            return IsFrontWheel(wheel);
        case DriveWheels::Rear:
            return !IsFrontWheel(wheel);
        case DriveWheels::All:
            return true;
    }
    return false;
}
}  // namespace

DriverInputs InputsOf(const VehicleController& car) {
    DriverInputs in;
    if (!car.CanBeControlled()) return in;
    in.throttle = car.throttleInput;
    in.brake = car.brakeInput;
    in.steer = std::isfinite(car.steerInput) ? Mathf::Clamp(car.steerInput, -1, 1) : 0.0f;
    in.handbrake = car.handbrakeInput;
    in.boost = std::isfinite(car.boostInput) ? Mathf::Clamp(car.boostInput, 1, 2.5f) : 1.0f;
    return in;
}

float PullShare(float speed, float limit) {
    if (limit <= 0) return 0;
    const float x = Mathf::Max(speed, 0.0f) / limit;
    return Mathf::Clamp01(1 - x * x);
}

float BoostedTopSpeed(const VehicleController& car, float boost) {
    return car.topSpeed * (1 + Mathf::Clamp01(car.boostTopSpeedShare) * (boost - 1));
}

float SteerTarget(const VehicleController& car, float steer, float speed) {
    const float fast = car.topSpeed > 0 ? Mathf::Clamp01(std::fabs(speed) / car.topSpeed) : 0;
    return steer * car.maxSteerAngle * Mathf::Lerp(1, car.highSpeedSteer, fast);
}

DriveCommand ComputeDrive(const VehicleController& car, float mass, const DriverInputs& in,
                          float forwardSpeed, float dt, DriveMemory& memory) {
    DriveCommand out;

    const float target = SteerTarget(car, in.steer, forwardSpeed);
    memory.steerAngle =
        Mathf::MoveTowards(memory.steerAngle, target, car.steerSpeed * car.maxSteerAngle * dt);
    out.steerAngle = memory.steerAngle;

    // The brake drives backwards only when pressed afresh at a standstill, so holding it from
    // speed stops the car and keeps it stopped.
    const bool brakeHeld = in.brake > 0;
    if (!brakeHeld)
        memory.reversing = false;
    else if (!memory.brakeHeld && forwardSpeed < kStandstill)
        memory.reversing = true;
    memory.brakeHeld = brakeHeld;

    float drive = 0;  // N over the driven wheels, + forward
    float brake = 0;  // N over all wheels
    if (memory.reversing) {
        drive =
            -in.brake * kReverseShare * car.motorForce * PullShare(-forwardSpeed, car.reverseSpeed);
    } else if (brakeHeld) {
        brake = in.brake * car.brakeForce;
    } else if (in.throttle > 0 && forwardSpeed < -kRollingBack) {
        brake = in.throttle * car.brakeForce;
    } else if (in.throttle > 0) {
        drive = in.throttle * in.boost * car.motorForce *
                PullShare(forwardSpeed, BoostedTopSpeed(car, in.boost));
    }

    // Off the gas the engine holds the car back through the driven wheels (and keeps a
    // standing car standing). It is a deceleration, so heavy and light cars coast alike.
    const bool coasting = in.throttle == 0 && !memory.reversing;
    const int driven = DrivenWheelCount(car.drive);
    const float engineBrake = Mathf::Max(0.0f, car.engineBraking) * Mathf::Max(0.0f, mass);
    for (int w = 0; w < kWheelCount; ++w) {
        out.brakeForce[w] = brake / kWheelCount;
        if (!IsDriven(car.drive, w)) continue;
        out.driven[w] = true;
        out.engineForce[w] = drive / static_cast<float>(driven);
        if (coasting) out.brakeForce[w] += engineBrake / static_cast<float>(driven);
    }
    if (in.handbrake) {
        for (int w = 2; w < kWheelCount; ++w) {
            out.engineForce[w] = 0;
            out.brakeForce[w] += car.handbrakeForce / 2;
        }
        out.rearGripShare = Mathf::Clamp01(car.handbrakeGrip);
    }
    return out;
}

}  // namespace od::engine
