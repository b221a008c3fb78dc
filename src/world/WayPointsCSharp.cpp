#include "world/WayPointsCSharp.h"

#include "platform/Physics.h"
#include "platform/Quaternion.h"
#include "platform/Time.h"

namespace od {

namespace {
constexpr float kRayReach = 8;       // m ahead
constexpr float kRayHeight = 0.5f;   // m above the vehicle's origin
constexpr float kRaySpacing = 0.6f;  // m between the rays, along the world x axis

bool IsObstacle(const RaycastHit& hit) {
    return hit.collider &&
           (hit.collider->CompareTag("Hardle") || hit.collider->CompareTag("Truck"));
}
}  // namespace

void WayPointsCSharp::OnStart() {
    functionState = 0;
}

void WayPointsCSharp::OnUpdate() {
    LookAhead();
    if (functionState == 0) {
        Accelerate();
    } else if (functionState == 1 && SlowDown()) {
        functionState = 0;
    }
    // A waypoint change steers from the next frame on.
    if (WPindexPointer >= 0 && WPindexPointer < static_cast<int>(waypoints.size()))
        waypoint = waypoints[static_cast<std::size_t>(WPindexPointer)];
}

// The view counts as clear only when none of the three rays meets anything: a clear third ray
// alone would call off the braking for an obstacle that only the other two see.
void WayPointsCSharp::LookAhead() {
    const Vector3 fwd = transform().forward();
    const Vector3 p = transform().position();
    bool anyHit = false;
    for (const float dx : {kRaySpacing, 0.0f, -kRaySpacing}) {
        RaycastHit h;
        if (!Physics::Raycast({p.x + dx, p.y + kRayHeight, p.z}, fwd, h, kRayReach)) continue;
        anyHit = true;
        hit = h;
        if (IsObstacle(h)) functionState = 1;
    }
    if (!anyHit) functionState = 0;
}

void WayPointsCSharp::Accelerate() {
    const float dt = Time::deltaTime();
    if (waypoint && smoothRotation) {
        const Quaternion wanted =
            Quaternion::LookRotation(waypoint->position() - transform().position(), Vector3::up());
        transform().setRotation(
            Quaternion::Slerp(transform().rotation(), wanted, rotationDamping * dt));
    }
    currentSpeed += accel * accel;
    transform().Translate(Vector3::forward() * (currentSpeed * dt), Space::Self);
    // Capped after the move, so one frame may go slightly faster.
    if (currentSpeed >= speedLimit) currentSpeed = speedLimit;
}

bool WayPointsCSharp::SlowDown() {
    currentSpeed *= inertia;
    transform().Translate(Vector3::forward() * (currentSpeed * Time::deltaTime()), Space::Self);
    if (currentSpeed > minSpeed) return false;
    currentSpeed = 0;
    return true;
}

void WayPointsCSharp::OnTriggerEntered(Collider& other) {
    if (!other.CompareTag("signal")) return;
    functionState = 1;
    ++WPindexPointer;
    if (WPindexPointer >= static_cast<int>(waypoints.size())) WPindexPointer = 0;
}

void WayPointsCSharp::loadTargets() {
    if (!targetPoints) return;
    const Transform& parent = targetPoints->transform();
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (static_cast<int>(i) < parent.childCount())
            waypoints[i] = parent.GetChild(static_cast<int>(i));
    }
}

void WayPointsCSharp::Stop() {
    SlowDown();
}

void WayPointsCSharp::Describe(ClassBuilder<WayPointsCSharp>& c) {
    c.Field("accel", &WayPointsCSharp::accel)
        .Field("inertia", &WayPointsCSharp::inertia)
        .Field("speedLimit", &WayPointsCSharp::speedLimit)
        .Field("minSpeed", &WayPointsCSharp::minSpeed)
        .Field("rotationDamping", &WayPointsCSharp::rotationDamping)
        .Field("smoothRotation", &WayPointsCSharp::smoothRotation)
        .Field("targetPoints", &WayPointsCSharp::targetPoints)
        .Field("waypoints", &WayPointsCSharp::waypoints)
        .Field("currentSpeed", &WayPointsCSharp::currentSpeed)
        .Field("functionState", &WayPointsCSharp::functionState)
        .Field("waypoint", &WayPointsCSharp::waypoint)
        .Field("WPindexPointer", &WayPointsCSharp::WPindexPointer);
    c.Operation("loadTargets", &WayPointsCSharp::loadTargets);
    c.Operation("Stop", &WayPointsCSharp::Stop);
}

}  // namespace od
