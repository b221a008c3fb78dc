#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerTest : public PhysicsFixture {
protected:
    // A static trigger volume "zone" at the origin and a body "ball" gliding through it along
    // +x at 5 m/s without gravity, starting 3 m before it.
    void BuildPassage() {
        Build([&](SceneSketch& s) {
            SceneObject& z = At(s, "zone", {0, 0, 0});
            Box(s, z, {2, 2, 2}, true);
            zone = &s.Add<ContactLog>(z);
            SceneObject& b = At(s, "ball", {-3, 0, 0});
            Ball(s, b, 0.5f);
            ball = &Body(s, b, false);
            ballLog = &s.Add<ContactLog>(b);
        });
        ball->setVelocity({5, 0, 0});
    }

    ContactLog* zone = nullptr;
    ContactLog* ballLog = nullptr;
    RigidBody* ball = nullptr;
};

TEST_F(TriggerTest, EnteringOnceGivesOneEntryToEachSide) {
    BuildPassage();
    Seconds(2);  // in, through and out
    EXPECT_THAT(zone->triggers, ElementsAre("ball"));
    EXPECT_THAT(ballLog->triggers, ElementsAre("zone"));
    EXPECT_THAT(zone->collisions, IsEmpty());
    EXPECT_NEAR(ball->velocity().x, 5, 1e-4);  // a trigger never pushes
}

TEST_F(TriggerTest, ASecondEntryComesOnlyAfterLeavingAndEnteringAgain) {
    BuildPassage();
    Seconds(0.6);
    ASSERT_THAT(zone->triggers, ElementsAre("ball"));
    ball->setVelocity({0, 0, 0});
    Seconds(0.5);  // resting inside
    EXPECT_EQ(zone->triggers.size(), 1u);
    ball->transform().setPosition({-5, 0, 0});  // out
    Steps(2);
    ball->transform().setPosition({0, 0, 0});  // and in again
    Steps(2);
    EXPECT_THAT(zone->triggers, ElementsAre("ball", "ball"));
    EXPECT_THAT(ballLog->triggers, ElementsAre("zone", "zone"));
}

TEST_F(TriggerTest, ATriggerShownAgainWhileOverlappingEntersAgain) {
    BuildPassage();
    Seconds(0.6);
    ball->setVelocity({0, 0, 0});
    Steps(2);
    zone->gameObject().SetActive(false);
    Steps(2);
    zone->gameObject().SetActive(true);
    Steps(2);
    EXPECT_THAT(zone->triggers, ElementsAre("ball", "ball"));
}

TEST_F(TriggerTest, DisabledComponentsStillReceiveEntries) {
    BuildPassage();
    zone->SetEnabled(false);
    Seconds(1);
    EXPECT_THAT(zone->triggers, ElementsAre("ball"));
}

// Which pairs report an entry: a rigid body on at least one side.
struct PairCase {
    const char* what;
    bool moverHasBody;
    bool moverKinematic;
    bool zoneHasBody;
    bool expectEntry;
};

class TriggerPairTest : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairTest, ReportsAnEntryOnlyWithABodyOnOneSide) {
    const PairCase c = GetParam();
    ContactLog* zone = nullptr;
    SceneObject* mover = nullptr;
    Build([&](SceneSketch& s) {
        SceneObject& z = At(s, "zone", {0, 0, 0});
        Box(s, z, {2, 2, 2}, true);
        if (c.zoneHasBody) Body(s, z, false, true);
        zone = &s.Add<ContactLog>(z);
        mover = &At(s, "mover", {-4, 0, 0});
        Box(s, *mover, {1, 1, 1});
        if (c.moverHasBody) Body(s, *mover, false, c.moverKinematic);
    });
    // Moved by its transform step by step, as game code moves kinematic props.
    for (int i = 0; i < 40; ++i) {
        mover->transform().Translate({0.2f, 0, 0}, Space::World);
        Steps(1);
    }
    EXPECT_EQ(zone->triggers.size(), c.expectEntry ? 1u : 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerPairTest,
    ::testing::Values(
        PairCase{"dynamic body into a static trigger", true, false, false, true},
        PairCase{"kinematic body into a static trigger", true, true, false, true},
        PairCase{"static collider into a trigger on a kinematic body", false, false, true, true},
        PairCase{"kinematic body into a trigger on a kinematic body", true, true, true, true},
        PairCase{"static collider into a static trigger", false, false, false, false}));

TEST_F(TriggerTest, ATriggerOnABodysChildReportsToTheChildAndTheBody) {
    ContactLog* car = nullptr;
    ContactLog* sensor = nullptr;
    ContactLog* coin = nullptr;
    RigidBody* body = nullptr;
    Build([&](SceneSketch& s) {
        SceneObject& c = At(s, "car", {-4, 0, 0});
        body = &Body(s, c, false);
        car = &s.Add<ContactLog>(c);
        SceneObject& hull = At(s, "hull", {0, 0, 0}, &c);
        Box(s, hull, {1, 1, 1});
        SceneObject& sn = At(s, "sensor", {0, 0, 0}, &c);
        Box(s, sn, {1.5f, 1.5f, 1.5f}, true);
        sensor = &s.Add<ContactLog>(sn);
        SceneObject& k = At(s, "coin", {0, 0, 0});
        Ball(s, k, 0.3f, true);
        coin = &s.Add<ContactLog>(k);
    });
    body->setVelocity({5, 0, 0});
    Seconds(0.7);
    // The coin meets the bigger sensor first, then the hull; the solid hull's entry goes to the
    // body's object only, the sensor's to the sensor and to the body.
    EXPECT_THAT(coin->triggers, ElementsAre("sensor", "hull"));
    EXPECT_THAT(car->triggers, ElementsAre("coin", "coin"));
    EXPECT_THAT(sensor->triggers, ElementsAre("coin"));
}

TEST_F(TriggerTest, ReceiversAreFixedWhenAnEntryIsDelivered) {
    // Two handlers on the vehicle react to the same checkpoint and each hides it: both get the
    // entry. The vehicle's second collider then finds the checkpoint gone and reports nothing.
    ContactLog* first = nullptr;
    ContactLog* second = nullptr;
    SceneObject* checkpoint = nullptr;
    RigidBody* body = nullptr;
    Build([&](SceneSketch& s) {
        SceneObject& c = At(s, "car", {-4, 0, 0});
        body = &Body(s, c, false);
        Box(s, c, {1, 1, 1});
        first = &s.Add<ContactLog>(c);
        second = &s.Add<ContactLog>(c);
        SceneObject& sn = At(s, "sensor", {0, 0, 0}, &c);
        Box(s, sn, {1, 1, 1}, true);  // meets the checkpoint in the same step as the box
        checkpoint = &At(s, "checkpoint", {0, 0, 0});
        Box(s, *checkpoint, {0.5f, 3, 3}, true);
    });
    first->onTrigger = [&](Collider& other) { other.gameObject().SetActive(false); };
    second->onTrigger = [&](Collider& other) { other.gameObject().SetActive(false); };
    body->setVelocity({5, 0, 0});
    Seconds(1.5);
    EXPECT_THAT(first->triggers, ElementsAre("checkpoint"));
    EXPECT_THAT(second->triggers, ElementsAre("checkpoint"));
    EXPECT_FALSE(checkpoint->activeSelf());
}

TEST_F(TriggerTest, AReceiverHiddenDuringDeliveryGetsNothingFurther) {
    BuildPassage();
    zone->onTrigger = [&](Collider&) { ball->gameObject().SetActive(false); };
    Seconds(1);
    EXPECT_THAT(zone->triggers, ElementsAre("ball"));
    EXPECT_THAT(ballLog->triggers, IsEmpty());
}

}  // namespace
}  // namespace od::test
