#pragma once

#include <vector>

#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/RaycastHit.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace od {

// Drives a traffic vehicle round a loop of waypoints without physics: it moves its own
// transform straight ahead at a speed it manages itself, turns towards the current waypoint
// while accelerating, brakes for "Hardle" and "Truck" obstacles seen by three short rays ahead,
// and heads for the next waypoint on entering a "signal" volume.
class WayPointsCSharp : public Component {
public:
    float accel = 0.8f;                     // the speed grows by accel² per frame (m/s)
    float inertia = 0.9f;                   // factor on the speed per frame while slowing
    float speedLimit = 10;                  // m/s
    float minSpeed = 1;                     // m/s at or below which slowing ends in a stop
    float rotationDamping = 6;              // 1/s: share of the remaining turn made per second
    bool smoothRotation = true;             // false: never turns
    Ref<SceneObject> targetPoints;          // its children are the waypoints (loadTargets only)
    std::vector<Ref<Transform>> waypoints;  // in driving order

    float currentSpeed = 0;   // run time: m/s
    int functionState = 0;    // run time: 0 accelerate and steer, 1 slow down
    Ref<Transform> waypoint;  // run time: the waypoint steered to
    int WPindexPointer = 0;   // run time: index of the current waypoint
    RaycastHit hit;           // run time: the last ray that hit

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEntered(Collider& other) override;

    // Fills each existing element of `waypoints` with the child of `targetPoints` at its index.
    void loadTargets();
    // Slows down as an obstacle would make it, leaving the state as it is.
    void Stop();

    static void Describe(ClassBuilder<WayPointsCSharp>& c);

private:
    void LookAhead();
    void Accelerate();
    // Returns true when the slowing has come down to a stop.
    bool SlowDown();
};

}  // namespace od
