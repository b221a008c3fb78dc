/*
 * Checks the push a nitro pad gives the player's car: its length, the speed gained, the effect
 * shown and who can trigger it. The constructor builds the car with two pads, a test hands a
 * collider to a pad through Enter, and Seconds then steps time so the speed and the pad's bost
 * flag can be compared.
 */
#include "world/nos.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/Objects.h"

namespace od::test {
namespace {

// Two nitro pads by the floating car; entries are delivered by hand, as the physics step
// would deliver them. Frames of one physics step each.
class nosTest : public WorldFixture {
protected:
    static constexpr double kStep = 0.02;  // s

    nosTest() {
        Build([this](SceneSketch& s) {
            for (nos** pad : {&first, &second}) {
                SceneObject& o = s.Object("NitroPad");
                auto& volume = s.Add<BoxCollider>(o);
                volume.isTrigger = true;
                *pad = &s.Add<nos>(o);
            }
        });
    }
    // Adding 0.5 rounds to the nearest step, so an inexact quotient loses none: 1.1 s gives 55
    // steps.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5), kStep); }
    void Enter(nos& pad, Collider& what) { pad.OnTriggerEntered(what); }

    nos* first = nullptr;
    nos* second = nullptr;
};

// 2000 N for 2 s on 1000 kg.
constexpr float kOnePush = 2000 * 2 / 1000.0f;  // m/s

TEST_F(nosTest, APadPushesThePlayerForTwoSecondsAndShowsThePadEffect) {
    Enter(*first, *car.trigger);
    EXPECT_EQ(first->cr.get(), car.body);  // the body the entering collider belongs to
    EXPECT_TRUE(first->bost);
    Seconds(1);
    EXPECT_TRUE(car.padEffect->activeSelf());
    Seconds(1.1);
    EXPECT_FALSE(first->bost);
    EXPECT_FALSE(car.padEffect->activeSelf());
    EXPECT_NEAR(ForwardSpeed(), kOnePush, 0.05f);
    // Unchanged speed after another second shows that the force has ended.
    Seconds(1);
    EXPECT_NEAR(ForwardSpeed(), kOnePush, 0.05f);
}

TEST_F(nosTest, EnteringAgainDuringThePushDoesNotLengthenIt) {
    Enter(*first, *car.trigger);
    Seconds(1);
    // A restarted push would run until 3 s and still be on at the 2.1 s check.
    Enter(*first, *car.trigger);
    Seconds(1.1);
    EXPECT_FALSE(first->bost);
    EXPECT_NEAR(ForwardSpeed(), kOnePush, 0.05f);
}

TEST_F(nosTest, AnotherPadPushesForItsOwnTwoSeconds) {
    Enter(*first, *car.trigger);
    Seconds(1);
    Enter(*second, *car.trigger);
    Seconds(1.1);
    EXPECT_FALSE(first->bost);
    EXPECT_TRUE(second->bost);
    // At 3.1 s the second push, begun at 1 s, is over too; the overlapping pushes add up to 8 m/s.
    Seconds(1);
    EXPECT_FALSE(second->bost);
    EXPECT_NEAR(ForwardSpeed(), 2 * kOnePush, 0.1f);
}

TEST_F(nosTest, OnlyThePlayerSetsItOff) {
    SceneObject* traffic = CreateObject("Traffic");
    auto* collider = traffic->AddComponent<BoxCollider>();
    Enter(*first, *collider);
    Seconds(0.5);
    EXPECT_FALSE(first->bost);
    EXPECT_FALSE(car.padEffect->activeSelf());
}

}  // namespace
}  // namespace od::test
