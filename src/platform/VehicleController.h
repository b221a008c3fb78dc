#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Fraction.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace od {

class Collider;
class RigidBody;
class Transform;

// Which wheels the engine turns.
enum class DriveWheels { Front, Rear, All };

// Makes a car of the RigidBody on its object: one ray-cast wheel at each corner with its own
// suspension and tyre, an engine, brakes, steering and a handbrake. Whoever drives the car (the
// on-screen controls, an autopilot) writes the inputs below every frame; the physics step reads
// them. A disabled controller ignores its inputs: the car stays on its wheels and rolls to a
// stop. The car's colliders are those of its rigid body; the wheels are rays, not colliders.
class VehicleController : public Component {
public:
    // ---- Engine and brakes ----
    float motorForce = 6500;          // N at the driven wheels together, at full throttle
    float topSpeed = 30;              // m/s the engine reaches on the flat without boost
    float reverseSpeed = 9;           // m/s at most backwards
    float boostTopSpeedShare = 0.3f;  // share of the boost that raises the top speed too (0..1)
    DriveWheels drive = DriveWheels::Rear;
    float brakeForce = 12000;        // N over all wheels at full brake
    float handbrakeForce = 5000;     // N at the rear wheels
    float engineBraking = 2.0f;      // m/s² the engine holds the car back with off the gas
    float rollingResistance = 0.3f;  // m/s² the tyres hold the car back with, always
    float airDrag = 0.4f;         // N per (m/s)², against the motion
    float downforce = 1.5f;       // N per (m/s)², pressing the car onto the road
    // ---- Steering and grip ----
    float maxSteerAngle = 32;     // degrees at the front wheels, standing still
    float highSpeedSteer = 0.3f;  // share of maxSteerAngle left at top speed
    float steerSpeed = 4;         // full steering travels per second (1/s)
    float grip = 1.6f;            // tyre friction: force over load, along and across the road
    float handbrakeGrip = 0.45f;  // share of the rear grip left while the handbrake is on
    float rollStability = 0.08f;  // 0..1: how far up sideways tyre forces act (low: no rollover)
    // ---- Engine character: the gearbox and what the engine sounds like ----
    float idleRpm = 900;         // rev/min standing still
    float redlineRpm = 7000;     // rev/min at the top of every gear
    int gearCount = 5;           // forward gears
    float gearStep = 1.32f;      // ratio between two neighbouring gears (> 1)
    int cylinders = 4;           // firing pulses per two turns: the engine note's pitch
    float engineRoughness = 0.2f;  // 0 smooth .. 1 rough: noise and uneven firing in the note
    // ---- Wheels, in the car's own frame (its origin is the centre of mass) ----
    float wheelRadius = 0.34f;           // m
    float wheelWidth = 0.24f;            // m
    float frontAxle = 1.25f;             // m ahead of the origin
    float rearAxle = -1.2f;              // m along the car (negative: behind the origin)
    float trackWidth = 1.5f;             // m between the centres of the left and right wheels
    float wheelMountHeight = 0.2f;       // m above the origin where each suspension is fixed
    float suspensionRestLength = 0.35f;  // m from the mount to the wheel centre, unloaded
    float suspensionStiffness = 28;      // N/m per kg of car at each wheel
    float suspensionDamping = 2.4f;      // N·s/m per kg while extending
    float suspensionCompression = 1.8f;  // N·s/m per kg while compressing
    // Wheel objects, children of the car's object: front left, front right, rear left, rear
    // right. The car places, steers and spins them; a unit cylinder standing on y (a primitive
    // mesh) is laid on its side and scaled to the wheel's size.
    std::vector<Ref<Transform>> wheels;

    // ---- Flags ----
    bool isPlayerVehicle = true;  // a candidate for VehicleSceneRegistry's active player vehicle
    bool canControl = true;       // false: inputs are ignored as if the controller were disabled
    bool externalController = false;  // an autopilot or script drives it: the controls leave it

    // ---- Inputs, written by the driver every frame ----
    Fraction throttleInput = 0;  // 0..1
    Fraction brakeInput = 0;     // 0..1; from a standstill a fresh press drives backwards
    float steerInput = 0;        // -1 (full left) .. 1 (full right)
    bool handbrakeInput = false;
    float boostInput = 1;  // engine boost, 1 (none) .. 2.5

    // The driver's inputs are obeyed now: enabled, on an active object, and allowed to.
    bool CanBeControlled() const { return isActiveAndEnabled() && canControl; }
    // Back to no input at all: no throttle, brake, steering or handbrake, boost 1.
    void ReleaseInputs();

    RigidBody* rigidBody() const;
    float speed() const;         // m/s, the body's velocity's length
    float forwardSpeed() const;  // m/s along the car's forward axis (negative when reversing)
    int wheelsOnGround() const { return wheelsOnGround_; }
    float steerAngle() const { return steerAngle_; }  // degrees at the front wheels, + right
    float engineRpm() const { return engineRpm_; }    // rev/min, idle .. redline
    int gear() const { return gear_; }                // 1..gearCount forward, -1 reverse

    // One wheel as the last physics step left it (front left, front right, rear left, rear
    // right): on the ground or not, where it touches, and how far its tyre slides.
    struct WheelState {
        bool onGround = false;
        Vector3 contactPoint;  // world position; meaningful on the ground only
        float slip = 0;        // 0 gripping .. 1 sliding (sideways, locked or spinning)
        Ref<Collider> ground;  // what it stands on; empty in the air
    };
    const WheelState& wheelState(int wheel) const;

    void OnCreated() override;
    void OnShown() override;
    void OnLateUpdate() override;  // the car's sounds follow what it did this frame
    void OnCollisionEntered(const Collision& collision) override;
    void OnHidden() override;
    void OnDestroyed() override;

    static void Describe(ClassBuilder<VehicleController>& c);

private:
    friend struct VehicleControllerAccess;  // the vehicle system writes the read-outs

    int wheelsOnGround_ = 0;
    float steerAngle_ = 0;
    float engineRpm_ = 0;
    int gear_ = 1;
    std::array<WheelState, 4> wheelStates_{};
    float scrapeSpeed_ = 0;  // m/s the body slides along what it touches
};

template <>
struct EnumTraits<DriveWheels> {
    static constexpr const char* name = "DriveWheels";
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> n{"Front", "Rear", "All"};
        return n;
    }
};

}  // namespace od
