#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/Objects.h"
#include "platform/Physics.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;

// Physics keeps what it worked out about colliders that stood still (their owners, shapes and
// poses, the contacts of resting pairs); each case changes one thing after the world has come to
// rest and checks that the next step sees it.

// A static slab 4 × 1 × 4 m at the origin, two levels below "base" (base / mid / slab), with a
// crate asleep on it, and a kinematic body "cart" 10 m along x with nothing on it. A ray along
// -x at y = 0 meets the slab's far side.
struct Nest {
    SceneObject* base = nullptr;
    SceneObject* mid = nullptr;
    SceneObject* slab = nullptr;
    BoxCollider* slabBox = nullptr;
    RigidBody* crate = nullptr;
    RigidBody* cart = nullptr;
};

struct CacheCase {
    const char* what;
    friend void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.what; }
    std::function<void(Nest&)> change;
    float farSide;  // x where the ray meets the slab after the change
    bool onCart;    // the slab then belongs to the cart
};

class RestingCacheTest : public PhysicsFixture, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(RestingCacheTest, TheNextStepSeesAChangeOfAColliderThatStoodStill) {
    const CacheCase& c = GetParam();
    Nest n;
    Build([&](SceneSketch& s) {
        n.base = &At(s, "base", {0, 0, 0});
        n.mid = &At(s, "mid", {0, 0, 0}, n.base);
        n.slab = &At(s, "slab", {0, 0, 0}, n.mid);
        n.slabBox = &Box(s, *n.slab, {4, 1, 4});
        SceneObject& crate = At(s, "crate", {0, 1.2f, 0});
        Box(s, crate, {1, 1, 1});
        n.crate = &Body(s, crate);
        SceneObject& cart = At(s, "cart", {10, 0, 0});
        n.cart = &Body(s, cart, false, true);
    });
    Seconds(4);
    ASSERT_TRUE(n.crate->IsSleeping()) << c.what;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({30, 0, 1.5f}, Vector3::left(), hit, 50)) << c.what;
    ASSERT_NEAR(hit.point.x, 2, 1e-3) << c.what;

    c.change(n);
    Steps(1);
    EXPECT_FALSE(n.crate->IsSleeping()) << c.what << ": the crate's support changed";
    ASSERT_TRUE(Physics::Raycast({30, 0, 1.5f}, Vector3::left(), hit, 50)) << c.what;
    EXPECT_EQ(hit.collider, n.slabBox) << c.what;
    EXPECT_NEAR(hit.point.x, c.farSide, 1e-3) << c.what;
    EXPECT_EQ(hit.rigidbody, c.onCart ? n.cart : nullptr) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RestingCacheTest,
    ::testing::Values(CacheCase{"its object moved",
                                [](Nest& n) {
                                    n.slab->transform().setLocalPosition({1, 0, 0});
                                },
                                3, false},
                      CacheCase{"an ancestor moved",
                                [](Nest& n) {
                                    n.base->transform().setPosition({3, 0, 0});
                                },
                                5, false},
                      CacheCase{"an ancestor turned",
                                [](Nest& n) {
                                    n.mid->transform().setLocalRotation(
                                        Quaternion::AngleAxis(90, Vector3::forward()));
                                },
                                0.5f, false},
                      CacheCase{"an ancestor rescaled",
                                [](Nest& n) {
                                    n.mid->transform().setLocalScale({2, 1, 1});
                                },
                                4, false},
                      CacheCase{"re-parented",
                                [](Nest& n) {
                                    n.slab->transform().SetParent(nullptr, false);
                                    n.slab->transform().setLocalPosition({6, 0, 0});
                                },
                                8, false},
                      CacheCase{"re-parented under a body",
                                [](Nest& n) {
                                    n.slab->transform().SetParent(&n.cart->transform(), false);
                                },
                                12, true},
                      CacheCase{"its size changed",
                                [](Nest& n) {
                                    n.slabBox->size = {7, 1, 4};
                                },
                                3.5f, false}));

// A crate asleep on the ground, then touched by something that moves.
struct WakeCase {
    const char* what;
    friend void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.what; }
    // Sets the mover going towards the crate from -x; returns it.
    std::function<RigidBody&(SceneSketch&)> mover;
};

class SleeperWakeTest : public PhysicsFixture, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(SleeperWakeTest, ASleepingBodyHitByAMoverWakesAndHearsOfIt) {
    const WakeCase& c = GetParam();
    RigidBody* crate = nullptr;
    RigidBody* mover = nullptr;
    std::vector<std::string> met;  // the other side of each collision entry of the crate
    Build([&](SceneSketch& s) {
        Ground(s);
        SceneObject& o = At(s, "crate", {0, 0.6f, 0});
        Box(s, o, {1, 1, 1});
        crate = &Body(s, o);
        s.Add<ContactLog>(o).onCollision = [&](const Collision& hit) {
            met.push_back(hit.gameObject->name());
        };
        mover = &c.mover(s);
    });
    Seconds(4);
    ASSERT_TRUE(crate->IsSleeping()) << c.what;
    ASSERT_THAT(met, ElementsAre("ground")) << c.what;
    const float restX = crate->position().x;
    // In at 2 m/s from at least 2 m away: the hit comes within three seconds.
    if (!mover->isKinematic) mover->setVelocity({2, 0, 0});
    for (int i = 0; i < 200; ++i) {
        if (mover->isKinematic) mover->MovePosition(mover->position() + Vector3{0.04f, 0, 0});
        Steps(1);
    }
    EXPECT_GT(crate->position().x, restX + 0.2f) << c.what;
    EXPECT_EQ(std::count(met.begin(), met.end(), "mover"), 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Movers, SleeperWakeTest,
    ::testing::Values(WakeCase{"a dynamic ball",
                               [](SceneSketch& s) -> RigidBody& {
                                   SceneObject& o = At(s, "mover", {-3, 0.6f, 0});
                                   Ball(s, o, 0.5f);
                                   RigidBody& b = Body(s, o, false);
                                   b.mass = 5;
                                   return b;
                               }},
                      WakeCase{"a kinematic pusher", [](SceneSketch& s) -> RigidBody& {
                                   SceneObject& o = At(s, "mover", {-6.5f, 0.6f, 0});
                                   Box(s, o, {1, 1, 2});
                                   return Body(s, o, false, true);
                               }}));

class RestingEntryTest : public PhysicsFixture {};

TEST_F(RestingEntryTest, AMoverEntersAStaticTriggerAmongRestingPairsOnce) {
    ContactLog* zone = nullptr;
    RigidBody* inside = nullptr;  // the crate in the zone
    ContactLog* insideLog = nullptr;
    RigidBody* ball = nullptr;
    RigidBody* cart = nullptr;
    Build([&](SceneSketch& s) {
        Ground(s);
        // Crates at rest on the ground, one of them inside the zone.
        for (int i = 0; i < 6; ++i) {
            SceneObject& o = At(s, "crate", {-9 + 3 * static_cast<float>(i), 0.6f, 4});
            Box(s, o, {1, 1, 1});
            RigidBody& b = Body(s, o);
            if (i == 3) {
                inside = &b;
                insideLog = &s.Add<ContactLog>(o);
            }
        }
        SceneObject& z = At(s, "zone", {0, 1, 4});
        Box(s, z, {2, 2, 2}, true);
        zone = &s.Add<ContactLog>(z);
        // The ball and the cart pass above the crates.
        SceneObject& b = At(s, "ball", {0, 1.6f, -4});
        Ball(s, b, 0.3f);
        ball = &Body(s, b, false);
        SceneObject& c = At(s, "cart", {-6, 1.5f, 4});
        Box(s, c, {0.5f, 0.5f, 0.5f});
        cart = &Body(s, c, false, true);
    });
    Seconds(4);  // everything but the cart asleep
    ASSERT_TRUE(inside->IsSleeping());
    ASSERT_THAT(zone->triggers, ElementsAre("crate"));
    ASSERT_EQ(insideLog->collisions.size(), 1u);  // landing on the ground
    ball->setVelocity({0, 0, 4});                 // in after 1.5 s
    Seconds(3);
    EXPECT_THAT(zone->triggers, ElementsAre("crate", "ball"));
    for (int i = 0; i < 100; ++i) {  // the cart driven in by its transform
        cart->transform().setPosition(cart->position() + Vector3{0.06f, 0, 0});
        Steps(1);
    }
    EXPECT_THAT(zone->triggers, ElementsAre("crate", "ball", "cart"));
    // Woken where it rests, the crate in the zone neither enters it nor lands again.
    inside->WakeUp();
    Seconds(1);
    EXPECT_THAT(zone->triggers, ElementsAre("crate", "ball", "cart"));
    EXPECT_EQ(insideLog->collisions.size(), 1u);
}

// Marked for destruction after everything came to rest: gone for a ray at once, before the frame
// ends and the object or component goes.
struct MarkCase {
    const char* what;
    float x;  // where the ray comes down on it
    std::function<void(SceneObject& crate, BoxCollider& slab)> mark;
    friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.what; }
};

class RestingMarkTest : public PhysicsFixture, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(RestingMarkTest, WhatIsMarkedForDestructionIsLeftOutAtOnce) {
    const MarkCase& c = GetParam();
    SceneObject* crate = nullptr;
    BoxCollider* slab = nullptr;
    Build([&](SceneSketch& s) {
        Ground(s);
        crate = &At(s, "crate", {0, 0.6f, 0});
        Box(s, *crate, {1, 1, 1});
        Body(s, *crate);
        slab = &Box(s, At(s, "slab", {5, 0.5f, 0}), {1, 1, 1});
    });
    Seconds(4);
    ASSERT_TRUE(crate->GetComponent<RigidBody>()->IsSleeping()) << c.what;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({c.x, 10, 0}, Vector3::down(), hit, 20)) << c.what;
    ASSERT_NEAR(hit.point.y, 1, 2e-2) << c.what;
    c.mark(*crate, *slab);
    ASSERT_TRUE(Physics::Raycast({c.x, 10, 0}, Vector3::down(), hit, 20)) << c.what;
    EXPECT_EQ(hit.collider->gameObject().name(), "ground") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Marks, RestingMarkTest,
    ::testing::Values(MarkCase{"a sleeping body's object", 0,
                               [](SceneObject& crate, BoxCollider&) { Destroy(&crate); }},
                      MarkCase{"a static collider", 5,
                               [](SceneObject&, BoxCollider& slab) { Destroy(&slab); }}));

}  // namespace
}  // namespace od::test
