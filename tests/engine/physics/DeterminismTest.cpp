/*
 * Checks that the physics gives bit-identical results when the same scene is run twice in one
 * process. RunPile builds a scene in its own engine, steps it with fixed frame times and flattens
 * the final poses into floats, which the test compares as raw memory. Anything that varied between
 * runs, such as an order taken from addresses, could break the match.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/host/Engine.h"

namespace od::test {
namespace {

// A pile of boxes and balls dropped onto the ground and knocked by a kinematic sweeper, in a
// fresh engine each time: the poses after 6 s.
std::vector<float> RunPile() {
    std::vector<RigidBody*> bodies;
    engine::Engine engine(
        [&](std::string_view, engine::World& w, int slot) {
            SceneSketch s(w);
            Ground(s);
            // Four layers of ten, five along x and two along z. The extra 0.01·i staggers the
            // heights within a layer: prop 0 starts at y = 1, prop 39 at 1 + 3.3 + 0.39 = 4.69.
            for (int i = 0; i < 40; ++i) {
                const float x = static_cast<float>(i % 5) * 0.9f - 2;
                const float z = static_cast<float>((i / 5) % 2) * 0.9f;
                const float y =
                    1 + static_cast<float>(i / 10) * 1.1f + 0.01f * static_cast<float>(i);
                SceneObject& o = At(s, "prop", {x, y, z});
                o.transform().setLocalRotation(Quaternion::Euler(0, static_cast<float>(i) * 7, 0));
                if (i % 3 == 0)
                    Ball(s, o, 0.4f);
                else
                    Box(s, o, {0.8f, 0.8f, 0.8f});
                bodies.push_back(&Body(s, o));
            }
            SceneObject& sweeper = At(s, "sweeper", {-6, 0.5f, 0.5f});
            Box(s, sweeper, {0.5f, 1, 4});
            // Added last, because the frame loop finds the sweeper with bodies.back().
            bodies.push_back(&Body(s, sweeper, false, true));
            s.Attach(slot);
            return std::string();
        },
        [](std::string_view) { return true; });
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(engine.scenes().LoadNow("pile"), "");
    double t = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // The pile gets about 2 s to fall, then 199 moves of 0.05 m take the sweeper from x = -6
        // to about 3.95, right across it.
        if (frame > 100) {
            RigidBody* sweeper = bodies.back();
            sweeper->MovePosition(sweeper->position() + Vector3{0.05f, 0, 0});
        }
        engine.RunFrame(t += 0.02);
    }
    std::vector<float> poses;
    // The bodies belong to the engine, so their poses are copied out as seven floats each before
    // it is destroyed on return.
    for (RigidBody* b : bodies) {
        const Vector3 p = b->position();
        const Quaternion q = b->rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

TEST(PhysicsDeterminism, TheSameRunTwiceGivesTheSamePosesToTheLastBit) {
    const std::vector<float> first = RunPile();
    const std::vector<float> second = RunPile();
    // Fatal, because memcmp reads as many bytes from the second buffer as the first one holds.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // And the props did move.
    EXPECT_NE(first[1], 1.0f);
}

}  // namespace
}  // namespace od::test
