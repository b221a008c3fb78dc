#pragma once

#include <vector>

#include "platform/Vector2.h"

namespace od {
class VehicleController;
}

namespace od::scenario {

// The car as the autopilot sees it in one frame. Points and directions lie on the ground plane:
// a Vector2 here holds the world's (x, z).
struct AutopilotCar {
    Vector2 position;             // m
    Vector2 forward;              // unit direction the car faces
    float forwardSpeed = 0;       // m/s along `forward`, negative when rolling backwards
    float steerAngle = 0;         // degrees at the front wheels now, + right
    float maxSteerAngle = 32;     // degrees at a standstill
    float highSpeedSteer = 0.3f;  // share of maxSteerAngle left at top speed
    float topSpeed = 30;          // m/s
    float wheelBase = 2.45f;      // m between the axles
    bool obeying = false;         // the last frame's held controls reached the car
};

// What the autopilot sees of `car` now.
AutopilotCar SeenBy(const VehicleController& car);

// The on-screen controls to hold in the next frame.
struct AutopilotHolds {
    bool gas = false;
    bool brake = false;
    bool left = false;
    bool right = false;

    bool operator==(const AutopilotHolds&) const = default;
};

// Speed (m/s) at which a bend of `turn` degrees is taken: straight on at `cruise`, a right
// angle at a town-corner pace, a hairpin at walking speed.
float BendSpeed(float turn, float cruise);

// Drives a car along a route of points with the ordinary controls only, the way a careful
// player would: along the straight lines between the points, slowing before each bend as much
// as the bend asks, turning back for a point it went past, and backing away from whatever it
// got stuck against. It passes through the last point without stopping.
class Autopilot {
public:
    static constexpr float kCruise = 24;       // m/s at most: jumps stay jumps, not flights
    static constexpr float kDeceleration = 4;  // m/s² planned for braking before a bend

    // `ahead` is the point to reach now, then those that follow it. When ahead[0] changes the
    // previous one counts as reached, and the line from it to the new one is the road. `dt` is
    // the frame's game time (s).
    AutopilotHolds Next(const AutopilotCar& car, const std::vector<Vector2>& ahead, float dt);

    // The speed (m/s) planned for the car now, for tests and messages.
    float plannedSpeed() const { return planned_; }

private:
    // Steers towards `aim` (pure pursuit with the distance to it as the look-ahead).
    AutopilotHolds SteerTowards(const AutopilotCar& car, Vector2 aim) const;
    // Holds gas or brake so that the speed comes to `wanted`.
    static void Pace(const AutopilotCar& car, float wanted, AutopilotHolds& holds);

    Vector2 from_;  // the point reached last (or where the drive began)
    Vector2 goal_;  // ahead[0] of the previous frame
    bool started_ = false;
    bool gasHeld_ = false;  // held in the previous frame
    float stuck_ = 0;       // s the car has stood still with the gas held
    float reversing_ = 0;   // s left of backing away
    float planned_ = 0;
};

}  // namespace od::scenario
