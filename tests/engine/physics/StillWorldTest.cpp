#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include "PhysicsFixture.h"
#include "engine/physics/Register.h"
#include "platform/CapsuleCollider.h"
#include "platform/Physics.h"
#include "platform/Registry.h"

namespace od::test {
namespace {

// Physics looks at no collider in a step where no collider field was written and nothing at or
// above a collider was moved by anyone but physics itself. Each case makes one such change after
// everything has fallen asleep and checks that it is seen.

// Writes one field the way scene files and scenario commands do.
void SetByName(Collider& c, const char* field, Value value) {
    static const bool once = (engine::RegisterPhysicsComponents(Registry::Global()), true);
    (void)once;
    const ClassInfo* info = Registry::Global().Find(c.className());
    ASSERT_NE(info, nullptr);
    const MemberInfo* m = info->FindField(field);
    ASSERT_NE(m, nullptr) << field;
    ASSERT_EQ(m->set(&c, value), "") << field;
}

// A static post at the origin, made by the case, and a ball asleep on the ground far from it.
// A ray along -x at y = 1, z = 0 meets the post's far side at x = 1 before the change.
struct FieldCase {
    const char* what;
    friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.what; }
    std::function<Collider&(SceneSketch&, SceneObject&)> post;
    std::function<void(Collider&)> change;
    float farSide;  // after the change; NaN: the ray (which skips triggers) misses
};

Collider& BoxPost(SceneSketch& s, SceneObject& o) {
    return Box(s, o, {2, 2, 2});
}
Collider& SpherePost(SceneSketch& s, SceneObject& o) {
    return Ball(s, o, 1);
}
// Standing up, 4 m end to end, so its side at y = 1 is 1 m from its axis.
Collider& CapsulePost(SceneSketch& s, SceneObject& o) {
    auto& c = s.Add<CapsuleCollider>(o);
    c.radius = 1;
    c.height = 4;
    return c;
}

template <class C>
C& As(Collider& c) {
    return static_cast<C&>(c);
}

const float kMissed = std::numeric_limits<float>::quiet_NaN();

class FieldWriteTest : public PhysicsFixture, public ::testing::WithParamInterface<FieldCase> {
protected:
    Collider* post = nullptr;
    RigidBody* ball = nullptr;

    void SetUp() override {
        Build([&](SceneSketch& s) {
            Ground(s);
            post = &GetParam().post(s, At(s, "post", {0, 1, 0}));
            SceneObject& b = At(s, "ball", {-8, 0.5f, -8});
            Ball(s, b, 0.5f);
            ball = &Body(s, b);
        });
        Seconds(3);
        ASSERT_TRUE(ball->IsSleeping());
        ASSERT_NEAR(FarSide(), 1, 1e-3);
    }
    // Where the ray meets the post, or NaN.
    float FarSide() {
        RaycastHit hit;
        if (!Physics::Raycast({30, 1, 0}, Vector3::left(), hit, 50, false)) return kMissed;
        EXPECT_EQ(hit.collider, post);
        return hit.point.x;
    }
    void ExpectFarSide(const char* when) {
        const float x = FarSide();
        if (std::isnan(GetParam().farSide))
            EXPECT_TRUE(std::isnan(x)) << when << ": hit at " << x;
        else
            EXPECT_NEAR(x, GetParam().farSide, 1e-2) << when;
    }
};

TEST_P(FieldWriteTest, ARayRightAfterTheWriteSeesIt) {
    GetParam().change(*post);
    ExpectFarSide("no step between");
}

TEST_P(FieldWriteTest, TheNextStepSeesIt) {
    GetParam().change(*post);
    Steps(1);
    ExpectFarSide("after a step");
    EXPECT_TRUE(ball->IsSleeping()) << "nothing near the ball changed";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FieldWriteTest,
    ::testing::Values(
        FieldCase{"box size", BoxPost,
                  [](Collider& c) { As<BoxCollider>(c).size = Vector3{6, 2, 2}; }, 3},
        FieldCase{"box size by name", BoxPost,
                  [](Collider& c) { SetByName(c, "size", Value::Array{6, 2, 2}); }, 3},
        FieldCase{"centre", BoxPost, [](Collider& c) { c.center = Vector3{1.5f, 0, 0}; }, 2.5f},
        FieldCase{"centre by name", BoxPost,
                  [](Collider& c) { SetByName(c, "center", Value::Array{1.5f, 0, 0}); }, 2.5f},
        FieldCase{"made a trigger", BoxPost, [](Collider& c) { c.isTrigger = true; }, kMissed},
        FieldCase{"made a trigger by name", BoxPost,
                  [](Collider& c) { SetByName(c, "isTrigger", true); }, kMissed},
        FieldCase{"sphere radius", SpherePost,
                  [](Collider& c) { As<SphereCollider>(c).radius = 2; }, 2},
        FieldCase{"capsule radius", CapsulePost,
                  [](Collider& c) { As<CapsuleCollider>(c).radius = 1.5f; }, 1.5f},
        // Lying along x, 4 m end to end: its end cap's tip at x = 2.
        FieldCase{"capsule direction", CapsulePost,
                  [](Collider& c) { As<CapsuleCollider>(c).direction = 0; }, 2},
        FieldCase{"capsule direction by name", CapsulePost,
                  [](Collider& c) { SetByName(c, "direction", 0); }, 2}));

// A static slab 4 × 1 × 4 m, y = 0 to 1, below "base" / "slab", with a crate asleep on it and a
// ball falling from high up all the while (so physics writes a body back every step) towards a
// static trigger far below. A ray along -x at y = 0.5 meets the slab's far side at x = 2 before
// the move.
struct Stand {
    SceneObject* base = nullptr;
    SceneObject* slab = nullptr;
    SceneObject* carrier = nullptr;  // stands alone, above no collider
    RigidBody* crate = nullptr;
    RigidBody* faller = nullptr;
    ContactLog* zone = nullptr;  // the trigger, reached about 3 s after the crate slept
};

struct MoveCase {
    const char* what;
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.what; }
    // May run steps of its own with `steps`.
    std::function<void(Stand&, const std::function<void(int)>& steps)> move;
};

class AncestorMoveTest : public PhysicsFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(AncestorMoveTest, AStaticColliderMovedThroughAnAncestorIsSeen) {
    const MoveCase& c = GetParam();
    Stand n;
    BoxCollider* slabBox = nullptr;
    Build([&](SceneSketch& s) {
        n.base = &At(s, "base", {0, 0, 0});
        n.slab = &At(s, "slab", {0, 0.5f, 0}, n.base);
        slabBox = &Box(s, *n.slab, {4, 1, 4});
        n.carrier = &At(s, "carrier", {0, 0, 0});
        SceneObject& crate = At(s, "crate", {0, 1.5f, 0});
        Box(s, crate, {1, 1, 1});
        n.crate = &Body(s, crate);
        SceneObject& zone = At(s, "zone", {40, 0, 40});
        Box(s, zone, {2, 2, 2}, true);
        n.zone = &s.Add<ContactLog>(zone);
        SceneObject& faller = At(s, "faller", {40, 200, 40});
        Ball(s, faller, 0.5f);
        n.faller = &Body(s, faller);
    });
    Seconds(3);
    ASSERT_TRUE(n.crate->IsSleeping()) << c.what;
    ASSERT_FALSE(n.faller->IsSleeping()) << c.what;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({30, 0.5f, 1.5f}, Vector3::left(), hit, 50)) << c.what;
    ASSERT_NEAR(hit.point.x, 2, 1e-3) << c.what;

    c.move(n, [this](int steps) { Steps(steps); });
    Steps(1);
    EXPECT_FALSE(n.crate->IsSleeping()) << c.what << ": the crate's support moved";
    ASSERT_TRUE(Physics::Raycast({30, 0.5f, 1.5f}, Vector3::left(), hit, 50)) << c.what;
    EXPECT_EQ(hit.collider, slabBox) << c.what;
    EXPECT_NEAR(hit.point.x, 5, 1e-3) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, AncestorMoveTest,
    ::testing::Values(
        MoveCase{"its ancestor, while another body falls",
                 [](Stand& n, auto&) { n.base->transform().setPosition({3, 0, 0}); }},
        MoveCase{"an ancestor it gained after falling asleep",
                 [](Stand& n, const std::function<void(int)>& steps) {
                     n.slab->transform().SetParent(&n.carrier->transform());
                     steps(150);  // the slab's pose may change in the last bit
                     EXPECT_TRUE(n.crate->IsSleeping());
                     n.carrier->transform().setPosition({3, 0, 0});
                 }},
        MoveCase{"its ancestor, from an entry hook after the bodies were written back",
                 [](Stand& n, const std::function<void(int)>& steps) {
                     n.zone->onTrigger = [&n](Collider&) {
                         n.base->transform().setPosition({3, 0, 0});
                     };
                     for (int i = 0; i < 400 && n.zone->triggers.empty(); ++i) steps(1);
                     ASSERT_EQ(n.zone->triggers.size(), 1u);
                 }}));

}  // namespace
}  // namespace od::test
