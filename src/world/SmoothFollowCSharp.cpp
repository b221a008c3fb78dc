#include "world/SmoothFollowCSharp.h"

#include <algorithm>

#include "progress/ProgressKeys.h"

namespace od {

Ref<SmoothFollowCSharp> SmoothFollowCSharp::instance;

namespace {
constexpr float kResetLift = 3;  // m
}  // namespace

void SmoothFollowCSharp::OnCreated() {
    instance = this;
}

void SmoothFollowCSharp::OnStart() {
    if (vehicles.empty()) return;
    // The garage stores only valid numbers; anything else is read as the nearest one (the run
    // controllers say so in the log).
    const int count = static_cast<int>(vehicles.size());
    const int chosen = std::clamp(ProgressKeys::Vehicle.Get(), 1, count);
    target = vehicles[static_cast<std::size_t>(chosen - 1)];
}

void SmoothFollowCSharp::OnUpdate() {
    Follow();
}

void SmoothFollowCSharp::ResetCar1() {
    if (target) transform().setPosition(target->position() + Vector3{0, kResetLift, 0});
}

void SmoothFollowCSharp::Describe(ClassBuilder<SmoothFollowCSharp>& c) {
    DescribeFollow(c);
    c.Field("vehicles", &SmoothFollowCSharp::vehicles);
    c.Static("instance", &SmoothFollowCSharp::instance);
    c.Operation("ResetCar1", &SmoothFollowCSharp::ResetCar1);
}

}  // namespace od
