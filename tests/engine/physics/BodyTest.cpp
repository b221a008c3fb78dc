/*
 * Drives rigid bodies through the engine's public interface and checks where they end up after a
 * known number of steps. Each test places its objects in a lambda handed to Build, carries raw
 * pointers out of it, then alternates changes from code with Steps or Seconds and reads pose,
 * velocity or a raycast. The expected values follow from box sizes, g and the 0.02 s step, so
 * changing a size, height or wait means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/Physics.h"

namespace od::test {
namespace {

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, FallsAndComesToRestOnTheGround) {
    RigidBody* crate = nullptr;
    Build([&](SceneSketch& s) {
        Ground(s);
        SceneObject& o = At(s, "crate", {0, 3, 0});
        Box(s, o, {1, 1, 1});
        crate = &Body(s, o);
    });
    Seconds(0.5);
    // Free fall for 0.5 s: about g·t²/2 = 1.2 m.
    EXPECT_NEAR(crate->position().y, 3 - 0.5 * 9.81 * 0.25, 0.05);
    EXPECT_LT(crate->velocity().y, -4.5f);
    // The remaining fall to a centre height of 0.5 m ends about 0.71 s after the start
    // (sqrt(2·2.5/9.81)), so over 3 s are left for the crate to settle and fall asleep.
    Seconds(4);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate->velocity().magnitude(), 0, 1e-3);
    EXPECT_TRUE(crate->IsSleeping());
}

TEST_F(BodyTest, KinematicBodyStaysWhereItsTransformPutsIt) {
    RigidBody* lift = nullptr;
    Build([&](SceneSketch& s) {
        SceneObject& o = At(s, "lift", {1, 2, 3});
        Box(s, o, {1, 1, 1});
        lift = &Body(s, o, true, true);
    });
    // An impulse this large would throw a dynamic body upwards, so an unchanged position shows
    // that forces do not move a kinematic one.
    lift->AddForce({0, 100, 0}, ForceMode::Impulse);
    Seconds(1);
    EXPECT_EQ(lift->position(), Vector3(1, 2, 3));
    // Moving its transform moves the body: a ray finds it at its new place.
    lift->transform().setPosition({1, 7, 3});
    RaycastHit hit;
    // No step runs between the move and this query, so the ray has to see the new pose by itself.
    // Going up from y = 0 it meets the bottom face at 7 - 0.5 = 6.5; at the old place it would
    // report 1.5.
    ASSERT_TRUE(Physics::Raycast({1, 0, 3}, Vector3::up(), hit, 20));
    EXPECT_NEAR(hit.point.y, 6.5f, 1e-3);
    Steps(10);
    EXPECT_EQ(lift->position(), Vector3(1, 7, 3));
}

TEST_F(BodyTest, KinematicTogglingWithinOneCallKeepsTheLastValue) {
    RigidBody* car = nullptr;
    Build([&](SceneSketch& s) {
        SceneObject& o = At(s, "car", {0, 5, 0});
        Box(s, o, {1, 1, 1});
        car = &Body(s, o);
    });
    // Falling for 0.2 s first gives the car about 2 m/s, so the zero velocity checked below has to
    // come from the freeze.
    Steps(10);
    const Vector3 frozenAt = car->position();
    car->isKinematic = true;
    car->isKinematic = false;
    car->isKinematic = true;
    Steps(20);
    EXPECT_EQ(car->position(), frozenAt);
    EXPECT_EQ(car->velocity(), Vector3::zero());
    // Released again, it falls from where it was held.
    car->isKinematic = false;
    // Ten steps from rest drop it about 0.2 m, twice the margin asked for; a body still held would
    // not move at all.
    Steps(10);
    EXPECT_LT(car->position().y, frozenAt.y - 0.1f);
}

TEST_F(BodyTest, MovingTheTransformOfADynamicBodyTeleportsIt) {
    RigidBody* ball = nullptr;
    Build([&](SceneSketch& s) {
        Ground(s);
        SceneObject& o = At(s, "ball", {0, 0.5f, 0});
        Ball(s, o, 0.5f);
        ball = &Body(s, o);
    });
    Seconds(3);
    ball->transform().setPosition({4, 2, 0});
    // One step is enough to tell that the ball, at rest until now, falls again at once: it loses
    // about 4 mm, hence the strict bound below 2.
    Steps(1);
    EXPECT_NEAR(ball->position().x, 4, 1e-4);
    EXPECT_LT(ball->position().y, 2);
    Seconds(2);
    // The jump of 4 m must not turn into sideways speed, or the ball would roll on from x = 4.
    EXPECT_NEAR(ball->position().x, 4, 1e-3);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
}

// One step of 0.02 s on a 2 kg body turned 90° about y, without gravity: the body's own +z is
// the world's +x.
struct PushCase {
    ForceMode mode;
    bool relative;
    float expectedVx;  // m/s after the step
};

class BodyPushTest : public PhysicsFixture, public ::testing::WithParamInterface<PushCase> {};

TEST_P(BodyPushTest, ChangesMomentumByTheExpectedAmountInOneStep) {
    const PushCase c = GetParam();
    RigidBody* body = nullptr;
    Build([&](SceneSketch& s) {
        SceneObject& o = At(s, "body", {0, 10, 0});
        o.transform().setLocalRotation(Quaternion::AngleAxis(90, Vector3::up()));
        Box(s, o, {1, 1, 1});
        body = &Body(s, o, false);
        // A mass other than 1 tells the modes apart: if VelocityChange or Acceleration were
        // divided by it, they would give 5 and 0.1 instead of 10 and 0.2.
        body->mass = 2;
    });
    Steps(1);
    // Both branches should push along the world's +x, so one expected value serves them. A
    // relative force applied without the body's turn would show up in z instead.
    if (c.relative)
        body->AddRelativeForce({0, 0, 10}, c.mode);
    else
        body->AddForce({10, 0, 0}, c.mode);
    EXPECT_EQ(body->velocity(), Vector3::zero());  // nothing happens before the step
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.expectedVx, 1e-5);
    EXPECT_NEAR(body->velocity().y, 0, 1e-5);
    EXPECT_NEAR(body->velocity().z, 0, 1e-5);
    Steps(1);
    // Were the push kept for a second step, the Force cases would read 0.2 here instead of 0.1.
    EXPECT_NEAR(body->velocity().x, c.expectedVx, 1e-5);  // a force acts for one step only
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BodyPushTest,
    ::testing::Values(PushCase{ForceMode::Impulse, true, 5.0f},           // I/m = 10/2
                      PushCase{ForceMode::Force, true, 0.1f},             // F·h/m = 10·0.02/2
                      PushCase{ForceMode::Impulse, false, 5.0f},          // world frame alike
                      PushCase{ForceMode::Force, false, 0.1f},            //
                      PushCase{ForceMode::VelocityChange, false, 10.0f},  // mass left out
                      PushCase{ForceMode::Acceleration, false, 0.2f}));   // a·h

TEST_F(BodyTest, FrozenRotationIsNeverTurnedByTheSimulation) {
    RigidBody* free = nullptr;
    RigidBody* frozen = nullptr;
    Build([&](SceneSketch& s) {
        Ground(s);
        // Each lands on one corner of a box sitting below one edge, so it would tip over.
        for (float x : {-4.0f, 4.0f}) {
            // The step spans x to x + 1 with its top at 0.5, while the crate above spans x - 0.5
            // to x + 0.5, so only the crate's right half finds support.
            SceneObject& step = At(s, x < 0 ? "stepA" : "stepB", {x + 0.5f, 0.25f, 0});
            Box(s, step, {1, 0.5f, 1});
            SceneObject& o = At(s, x < 0 ? "free" : "frozen", {x, 2, 0});
            Box(s, o, {1, 1, 1});
            (x < 0 ? free : frozen) = &Body(s, o);
        }
        frozen->freezeRotation = true;
    });
    Seconds(2);
    // The dot product is the cosine of the tilt, so below 0.99 means more than about 8°.
    EXPECT_LT(Vector3::Dot(free->transform().up(), Vector3::up()), 0.99f);  // tipped over
    EXPECT_EQ(frozen->rotation(), Quaternion::identity());
}

TEST_F(BodyTest, CollidersOnChildrenBelongToTheBody) {
    RigidBody* car = nullptr;
    SceneObject* hull = nullptr;
    Build([&](SceneSketch& s) {
        Ground(s);
        SceneObject& o = At(s, "car", {0, 3, 0});
        car = &Body(s, o);
        hull = &At(s, "hull", {0, -1, 0}, &o);  // the box hangs 1 m below the body's origin
        Box(s, *hull, {2, 0.5f, 4});
    });
    Seconds(3);
    EXPECT_EQ(Ref<RigidBody>(hull->GetComponent<BoxCollider>()->attachedRigidbody()).get(), car);
    // The hull is 0.5 m high and rests with its centre at 0.25; the body's origin rides 1 m above
    // that, at 1.25.
    EXPECT_NEAR(car->position().y, 1.25f, 0.02f);
    EXPECT_NEAR(hull->transform().position().y, 0.25f, 0.02f);
}

TEST_F(BodyTest, HiddenBodyLeavesTheSimulationAndComesBackWhereItsTransformIs) {
    RigidBody* crate = nullptr;
    Build([&](SceneSketch& s) {
        SceneObject& o = At(s, "crate", {0, 10, 0});
        Box(s, o, {1, 1, 1});
        crate = &Body(s, o);
    });
    Steps(5);
    crate->gameObject().SetActive(false);
    const float heldAt = crate->position().y;
    Steps(20);
    EXPECT_EQ(crate->position().y, heldAt);
    // Going up from the origin, this ray would meet the crate near y = 9.4 if it could still be
    // hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::up(), 50));
    // Moved while inactive, so on its return the body has to take this pose and not the one it was
    // hidden with.
    crate->transform().setPosition({0, 20, 0});
    crate->gameObject().SetActive(true);
    Steps(1);
    EXPECT_LT(crate->position().y, 20);
    EXPECT_GT(crate->position().y, 19.9f);
}

TEST_F(BodyTest, AColliderMovedOutFromUnderItsBodyStandsOnItsOwn) {
    RigidBody* car = nullptr;
    SceneObject* hull = nullptr;
    SceneObject* crate = nullptr;
    Build([&](SceneSketch& s) {
        SceneObject& o = At(s, "car", {0, 3, 0});
        car = &Body(s, o, false);
        hull = &At(s, "hull", {0, 0, 0}, &o);
        Box(s, *hull, {1, 1, 1});
        crate = &At(s, "crate", {5, 3, 0});
        Box(s, *crate, {1, 1, 1});
    });
    // The first hierarchy is simulated once before the parents are swapped, so the change is made
    // to a running scene.
    Steps(1);
    hull->transform().SetParent(nullptr);
    crate->transform().SetParent(&car->transform());
    // At 2 m/s for 1 s the car and whatever belongs to it reach z = 2. The boxes reach 0.5 m
    // either side of their centres, so a ray at z = 0 misses what travelled and a ray at z = 2
    // misses what stayed.
    car->setVelocity({0, 0, 2});
    Seconds(1);
    RaycastHit hit;
    // The hull stayed where it was let go; the crate now rides with the car.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20));
    EXPECT_EQ(hit.collider->gameObject().name(), "hull");
    ASSERT_TRUE(Physics::Raycast({5, 10, 2}, Vector3::down(), hit, 20));
    EXPECT_EQ(hit.collider->gameObject().name(), "crate");
    // The crate has no body of its own, so the hit has to name the one it now hangs under.
    EXPECT_EQ(hit.rigidbody, car);
    EXPECT_NEAR(crate->transform().position().z, 2, 1e-3);
}

}  // namespace
}  // namespace od::test
