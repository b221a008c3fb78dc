#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/BulletAccess.h"
#include "platform/Objects.h"
#include "platform/Physics.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;

// A body that fell asleep far from anything moving leaves Bullet's world; the scene must not
// notice. Each case puts a crate to sleep on a floor of its own, 6 m from a ball and a kinematic
// cart that wait at rest, then does one thing to it.
struct Yard {
    RigidBody* crate = nullptr;
    ContactLog* crateLog = nullptr;
    SceneObject* floor = nullptr;
    RigidBody* ball = nullptr;
    RigidBody* cart = nullptr;
};

void BuildYard(SceneSketch& s, Yard& y) {
    Ground(s);
    y.floor = &At(s, "floor", {0, 0.05f, 0});
    Box(s, *y.floor, {3, 0.1f, 3});
    SceneObject& crate = At(s, "crate", {0, 0.65f, 0});
    Box(s, crate, {1, 1, 1});
    y.crate = &Body(s, crate);
    y.crateLog = &s.Add<ContactLog>(crate);
    SceneObject& ball = At(s, "ball", {-6, 0.5f, 0});
    Ball(s, ball, 0.5f);
    y.ball = &Body(s, ball);
    y.ball->mass = 5;
    SceneObject& cart = At(s, "cart", {0, 0.6f, -7});
    Box(s, cart, {1, 1, 2});
    y.cart = &Body(s, cart, false, true);
}

int InBullet(engine::Engine& e) {
    return engine::BulletWorldOf(e.physics()).getNumCollisionObjects();
}

int Count(const ContactLog& log, const std::string& name) {
    return static_cast<int>(std::count_if(log.collisions.begin(), log.collisions.end(),
                                          [&](const Collision& c) {
                                              return c.gameObject->name() == name;
                                          }));
}

struct WakeCase {
    const char* what;
    friend void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.what; }
    std::function<void(Yard&)> start;  // once, after the crate was parked
    std::function<void(Yard&)> step;   // before each of the next 250 steps
    const char* meets;                 // what the crate meets first afterwards, if anything
    int landings;                      // its new entries with the floor it rested on
};

class ParkedWakeTest : public PhysicsFixture, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(ParkedWakeTest, AParkedSleeperIsWokenAsInTheWorld) {
    const WakeCase& c = GetParam();
    Yard y;
    Build([&](SceneSketch& s) { BuildYard(s, y); });
    Seconds(4);
    ASSERT_TRUE(y.crate->IsSleeping()) << c.what;
    ASSERT_TRUE(y.ball->IsSleeping()) << c.what;
    // Everything but the ground, the floor and the cart has left.
    ASSERT_EQ(InBullet(engine()), 3) << c.what;
    ASSERT_EQ(Count(*y.crateLog, "floor"), 1) << c.what;
    const std::size_t before = y.crateLog->collisions.size();
    const Vector3 rest = y.crate->position();
    c.start(y);
    for (int i = 0; i < 250; ++i) {
        if (c.step) c.step(y);
        Steps(1);
    }
    EXPECT_GT((y.crate->position() - rest).magnitude(), 0.05f) << c.what;
    EXPECT_EQ(Count(*y.crateLog, "floor") - 1, c.landings) << c.what;
    const auto& log = y.crateLog->collisions;
    if (c.meets) {
        ASSERT_GT(log.size(), before) << c.what;
        EXPECT_EQ(log[before].gameObject->name(), c.meets) << c.what;
    } else {
        EXPECT_EQ(log.size(), before + static_cast<std::size_t>(c.landings)) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wakers, ParkedWakeTest,
    ::testing::Values(
        WakeCase{"a ball rolled in", [](Yard& y) { y.ball->setVelocity({3, 0, 0}); }, nullptr,
                 "ball", 0},
        WakeCase{"a kinematic cart driven in", [](Yard&) {},
                 [](Yard& y) { y.cart->MovePosition(y.cart->position() + Vector3{0, 0, 0.08f}); },
                 "cart", 0},
        // It drops onto the ground below.
        WakeCase{"its floor moved away by code",
                 [](Yard& y) { y.floor->transform().setPosition({6, 0.05f, 0}); }, nullptr,
                 "ground", 0},
        WakeCase{"a velocity set by code", [](Yard& y) { y.crate->setVelocity({0, 0, 2}); },
                 nullptr, nullptr, 0},
        WakeCase{"an impulse by code",
                 [](Yard& y) { y.crate->AddForce({0, 0, 2}, ForceMode::Impulse); }, nullptr,
                 nullptr, 0},
        // Lifted and dropped, it lands on the floor again.
        WakeCase{"its transform set by code",
                 [](Yard& y) { y.crate->transform().setPosition({1, 2, 0}); }, nullptr, "floor",
                 1}));

// Changes that need no push: a setting written by code, a move of the object it hangs under.
struct ChangeCase {
    const char* what;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.what; }
    std::function<void(RigidBody& crate, SceneObject& rack)> change;
    Vector3 moved;  // of the crate, after two steps
};

class ParkedChangeTest : public PhysicsFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ParkedChangeTest, AParkedSleeperSeesItsSettingsAndItsParent) {
    const ChangeCase& c = GetParam();
    RigidBody* crate = nullptr;
    SceneObject* rack = nullptr;
    Build([&](SceneSketch& s) {
        Ground(s);
        rack = &At(s, "rack", {2, 0, 0});
        SceneObject& o = At(s, "crate", {0, 0.5f, 0}, rack);
        Box(s, o, {1, 1, 1});
        crate = &Body(s, o);
    });
    Seconds(4);
    ASSERT_TRUE(crate->IsSleeping()) << c.what;
    ASSERT_EQ(InBullet(engine()), 1) << c.what;
    const Vector3 rest = crate->position();
    c.change(*crate, *rack);
    Steps(2);
    EXPECT_FALSE(crate->IsSleeping()) << c.what;
    EXPECT_EQ(InBullet(engine()), 2) << c.what;
    EXPECT_NEAR((crate->position() - rest - c.moved).magnitude(), 0, 0.01f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ParkedChangeTest,
    ::testing::Values(
        ChangeCase{"its mass", [](RigidBody& b, SceneObject&) { b.mass = 40; }, {0, 0, 0}},
        ChangeCase{"its gravity turned off",
                   [](RigidBody& b, SceneObject&) { b.useGravity = false; }, {0, 0, 0}},
        ChangeCase{"its parent moved by code",
                   [](RigidBody&, SceneObject& rack) {
                       rack.transform().setPosition({2, 0, 3});
                   },
                   {0, 0, 3}}));

// Rays meet a parked sleeper as any other collider, nearest first.
struct RayCase {
    const char* what;
    friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.what; }
    Vector3 origin;
    Vector3 direction;
    bool ignoreCrate;
    const char* hit;
    float distance;
};

class ParkedRayTest : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(ParkedRayTest, ARayMeetsAParkedSleeper) {
    const RayCase& c = GetParam();
    Yard y;
    Build([&](SceneSketch& s) {
        BuildYard(s, y);
        Box(s, At(s, "near wall", {-1.6f, 1, 0}), {0.2f, 2, 1});
        Box(s, At(s, "far wall", {3, 1, 0}), {1, 2, 1});
    });
    Seconds(4);
    ASSERT_EQ(InBullet(engine()), 5) << c.what;
    RaycastHit hit;
    ASSERT_TRUE(engine().physics().Raycast(c.origin, c.direction, 50, true, hit,
                                           c.ignoreCrate ? y.crate : nullptr))
        << c.what;
    EXPECT_EQ(hit.collider->gameObject().name(), c.hit) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 2e-2f) << c.what;
    EXPECT_EQ(hit.rigidbody, std::string(c.hit) == "crate" ? y.crate : nullptr) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rays, ParkedRayTest,
    ::testing::Values(RayCase{"down onto it", {0, 10, 0}, {0, -1, 0}, false, "crate", 8.9f},
                      RayCase{"down past it", {0, 10, 0}, {0, -1, 0}, true, "floor", 9.9f},
                      RayCase{"along x, it before a wall", {-1.4f, 0.6f, 0}, {1, 0, 0}, false,
                              "crate", 0.9f},
                      RayCase{"along x, a wall before it", {-3, 0.6f, 0}, {2, 0, 0}, false,
                              "near wall", 1.3f}));

class ParkedEntryTest : public PhysicsFixture {};

TEST_F(ParkedEntryTest, AParkedSleeperKeepsItsPairsWhateverJoinsOrLeaves) {
    Yard y;
    ContactLog* zone = nullptr;
    Build([&](SceneSketch& s) {
        BuildYard(s, y);
        SceneObject& z = At(s, "zone", {0, 1, 0});
        Box(s, z, {2, 2, 2}, true);
        zone = &s.Add<ContactLog>(z);
    });
    Seconds(4);
    ASSERT_EQ(InBullet(engine()), 4);
    ASSERT_THAT(zone->triggers, ElementsAre("crate"));
    // A collider joining and one leaving elsewhere make the next step look at every contact.
    SceneObject* post = CreateObject("post");
    post->transform().setPosition({-8, 1, 8});
    post->AddComponent<BoxCollider>();
    Steps(2);
    Destroy(post);
    Steps(2);
    EXPECT_EQ(InBullet(engine()), 4);
    // Woken where it lies, it neither enters the zone nor lands again.
    y.crate->WakeUp();
    Seconds(1);
    EXPECT_THAT(zone->triggers, ElementsAre("crate"));
    EXPECT_EQ(Count(*y.crateLog, "floor"), 1);
    EXPECT_EQ(y.crateLog->collisions.size(), 1u);
}

TEST_F(ParkedEntryTest, ASleeperBorneByAnotherComesBackWithIt) {
    Yard y;
    RigidBody* top = nullptr;
    Build([&](SceneSketch& s) {
        BuildYard(s, y);
        SceneObject& o = At(s, "top", {0, 1.65f, 0});
        Box(s, o, {1, 1, 1});
        top = &Body(s, o);
    });
    Seconds(4);
    ASSERT_TRUE(top->IsSleeping());
    ASSERT_EQ(InBullet(engine()), 3);
    const float topRest = top->position().y;
    // The floor goes: the bottom crate wakes, and the top one falls with it.
    y.floor->transform().setPosition({6, 0.05f, 0});
    Seconds(2);
    EXPECT_LT(top->position().y, topRest - 0.05f);
    EXPECT_GT(top->position().y, y.crate->position().y + 0.9f);
}

// Destroyed while out of Bullet's world, what it was goes at once and for good.
struct GoneCase {
    const char* what;
    friend void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.what; }
    std::function<void(Yard&)> destroy;
    const char* rayHits;  // straight down onto it afterwards
    bool rollsThrough;    // a ball rolled at where it was
};

class ParkedDestroyTest : public PhysicsFixture, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(ParkedDestroyTest, AParkedSleeperDestroyedIsGone) {
    const GoneCase& c = GetParam();
    Yard y;
    Build([&](SceneSketch& s) { BuildYard(s, y); });
    Seconds(4);
    ASSERT_EQ(InBullet(engine()), 3) << c.what;
    c.destroy(y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20)) << c.what;
    EXPECT_EQ(hit.collider->gameObject().name(), c.rayHits) << c.what;
    EXPECT_EQ(hit.rigidbody, nullptr) << c.what;
    y.ball->setVelocity({6, 0, 0});
    Seconds(3);
    if (c.rollsThrough)
        EXPECT_GT(y.ball->position().x, 2) << c.what;
    else
        EXPECT_LT(y.ball->position().x, -0.5f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Gone, ParkedDestroyTest,
    ::testing::Values(GoneCase{"its object", [](Yard& y) { Destroy(&y.crate->gameObject()); },
                               "floor", true},
                      GoneCase{"its body, leaving a static box",
                               [](Yard& y) { Destroy(y.crate); }, "crate", false}));

}  // namespace
}  // namespace od::test
