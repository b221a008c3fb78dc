// A kinematic body moved by the engine (traffic on its loop, anything driven by a transform)
// sweeps through the world with the velocity of its move: what stands in its way is pushed
// aside, never passed through and never pressed into the ground.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

namespace od::test {
namespace {

class KinematicPushTest : public PhysicsFixture {
protected:
    // A parked car-sized crate on the ground at the origin, and a traffic-sized kinematic box
    // 5 m behind it on the same line.
    void Park(Vector3 pusherSize) {
        Build([&](SceneSketch& s) {
            Ground(s).transform().setLocalScale({10, 1, 10});
            SceneObject& c = At(s, "car", {0, 0.5f, 0});
            Box(s, c, {1.8f, 1, 4});
            car = &Body(s, c);
            car->mass = 1200;
            SceneObject& t = At(s, "traffic", {0, pusherSize.y / 2 + 0.02f, -5});
            Box(s, t, pusherSize);
            traffic = &Body(s, t, false, true);
        });
        Seconds(1);  // the car settles
    }

    RigidBody* car = nullptr;
    RigidBody* traffic = nullptr;
};

struct Move {
    const char* how;
    bool byTransform;  // else MovePosition
    Vector3 pusherSize;
};

const Move kMoves[] = {
    {"transform, as tall as the car", true, {1.9f, 1.3f, 4.4f}},
    {"transform, a low nose", true, {1.9f, 0.6f, 4.4f}},
    {"MovePosition", false, {1.9f, 1.3f, 4.4f}},
};

TEST_F(KinematicPushTest, TrafficPushesAParkedCarAheadAndNeverIntoTheGround) {
    for (const Move& m : kMoves) {
        SCOPED_TRACE(m.how);
        Park(m.pusherSize);
        const float speed = 10;  // m/s
        float lowest = car->position().y;
        for (int i = 0; i < 150; ++i) {  // 3 s: 30 m of travel, the car stood 5 m ahead
            const Vector3 next = traffic->position() + Vector3{0, 0, speed * float(kStep)};
            if (m.byTransform)
                traffic->transform().setPosition(next);
            else
                traffic->MovePosition(next);
            Steps(1);
            lowest = std::min(lowest, car->position().y);
        }
        // Still ahead of the pusher's front, not behind it or inside it.
        EXPECT_GT(car->position().z - 2, traffic->position().z + 2.2f - 0.1f);
        EXPECT_GT(car->position().z, 20);
        // Its bottom never sank below the ground's top (a few millimetres of contact slop).
        EXPECT_GT(lowest, 0.5f - 0.05f);
    }
}

}  // namespace
}  // namespace od::test
