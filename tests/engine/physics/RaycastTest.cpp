/*
 * Casts rays into tiny scenes and checks what they report: collider, distance, point, normal,
 * transform and body. One fixture lays three boxes along z, and its tests vary the ray's length,
 * start and direction, or change a box between casts. A second builds a single collider per case
 * and finds its surface with a ray along x, so that size, centre, rotation and scale show up as
 * one number. The tests run no physics step of their own before casting, so rays have to answer
 * from the scene as it stands.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "PhysicsFixture.h"
#include "platform/CapsuleCollider.h"
#include "platform/MeshCollider.h"
#include "platform/MeshFilter.h"
#include "platform/Physics.h"

namespace od::test {
namespace {

class RaycastTest : public PhysicsFixture {
protected:
    // Along +z from the origin: a 1 m box at z = 5, a trigger slab at z = 3 and a second box
    // at z = 10 on a body.
    void SetUp() override {
        Build([&](SceneSketch& s) {
            // Boxes are centred on their objects, so the faces towards the origin lie at z = 4.5
            // for near, 3 - 0.25 = 2.75 for zone and 9.5 for far. The distances expected in the
            // tests follow from these.
            near = &Box(s, At(s, "near", {0, 0, 5}), {1, 1, 1});
            zone = &Box(s, At(s, "zone", {0, 0, 3}), {2, 2, 0.5f}, true);
            SceneObject& f = At(s, "far", {0, 0, 10});
            far = &Box(s, f, {1, 1, 1});
            // Without gravity and kinematic, so far stays at z = 10. It is the only body here;
            // hits on the other two report none.
            farBody = &Body(s, f, false, true);
        });
    }
    BoxCollider* near = nullptr;
    BoxCollider* zone = nullptr;
    BoxCollider* far = nullptr;
    RigidBody* farBody = nullptr;
};

TEST_F(RaycastTest, HitsTheFirstColliderWithinItsLength) {
    RaycastHit hit;
    // The direction is deliberately not of unit length: distance still has to come back in metres,
    // 2.75, not as 1.375 multiples of the vector.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 20));
    EXPECT_EQ(hit.collider, zone);  // triggers count
    EXPECT_NEAR(hit.distance, 2.75f, 1e-3);
    EXPECT_NEAR(hit.point.z, 2.75f, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4);
    EXPECT_EQ(hit.transform, &zone->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);

    // With triggers left out the ray passes through zone and meets near.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20, false));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
}

// Cast along +z without triggers from z = 0, or from further on.
struct ReachCase {
    float fromZ;
    // In metres from fromZ; infinity, zero and negative values are valid input.
    float length;
    const char* expected;  // the hit collider's object, "" for none
};

class RaycastReachTest : public RaycastTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(RaycastReachTest, MissesWhatLiesBeyondItsLength) {
    const ReachCase c = GetParam();
    RaycastHit hit;
    const bool any = Physics::Raycast({0, 0, c.fromZ}, Vector3::forward(), hit, c.length, false);
    // The collider is read only after a hit, since a miss gives none to name.
    EXPECT_EQ(any ? hit.collider->gameObject().name() : std::string(), c.expected);
    // The overload without a hit result must agree with the one that fills it.
    EXPECT_EQ(Physics::Raycast({0, 0, c.fromZ}, Vector3::forward(), c.length, false), any);
}

// From z = 6 the face of far at 9.5 is 3.5 m off, so a length of 3 misses and 3.6 hits. From z =
// 5, the centre of near, the box around the start is not reported.
INSTANTIATE_TEST_SUITE_P(
    Lengths, RaycastReachTest,
    ::testing::Values(ReachCase{0, 4.49f, ""},      // stops just short of the near face
                      ReachCase{0, 4.51f, "near"},  // just reaches it
                      ReachCase{0, std::numeric_limits<float>::infinity(), "near"},
                      ReachCase{5, 100, "far"},   // starts inside near: passes out of it
                      ReachCase{6, 3, ""},        // between the boxes
                      ReachCase{6, 3.6f, "far"},  // on a body
                      ReachCase{0, 0, ""},        // no length at all
                      ReachCase{0, -1, ""}));     // nor a negative one

TEST_F(RaycastTest, ReportsTheBodyOfTheColliderHitAndAZeroDirectionHitsNothing) {
    RaycastHit hit;
    // Coming from behind, the ray meets the back face of far at z = 10.5, hence the normal along
    // +z.
    ASSERT_TRUE(Physics::Raycast({0, 0, 20}, Vector3::back(), hit, 100));
    EXPECT_EQ(hit.collider, far);
    EXPECT_EQ(hit.rigidbody, farBody);
    EXPECT_NEAR(hit.normal.z, 1, 1e-4);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), hit, 100));
}

TEST_F(RaycastTest, SeesCollidersWhereTheirTransformsAreNow) {
    // No step follows the move, so the ray itself must pick up the new pose: 8 - 0.5 = 7.5.
    near->transform().setPosition({0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100, false));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3);
    // An inactive object's collider no longer blocks the ray, which goes on to far.
    near->gameObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100, false));
    EXPECT_EQ(hit.collider, far);
}

// One collider at the origin, probed by a ray coming down the x axis from x = 10.
struct ShapeCase {
    const char* what;
    std::function<void(SceneSketch&, SceneObject&)> build;
    // World x of the surface facing the ray, worked out by hand for each case.
    float expectedX;  // where the ray meets it
};

class ColliderShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ColliderShapeTest, HasTheSizeItsFieldsAndItsObjectsScaleGive) {
    const ShapeCase& c = GetParam();
    Build([&](SceneSketch& s) { c.build(s, At(s, "probe", {0, 0, 0})); });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, Vector3::left(), hit, 20)) << c.what;
    EXPECT_NEAR(hit.point.x, c.expectedX, 2e-3) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderShapeTest,
    ::testing::Values(
        ShapeCase{"box",
                  [](SceneSketch& s, SceneObject& o) {
                      // Three different sizes, so that a mix-up of axes shows: only x gives 1 / 2
                      // = 0.5.
                      Box(s, o, {1, 2, 3});
                  },
                  0.5f},
        ShapeCase{"box on a stretched object",
                  [](SceneSketch& s, SceneObject& o) {
                      o.transform().setLocalScale({2, 1, 1});
                      Box(s, o, {1, 1, 1});
                  },
                  1},
        ShapeCase{"box off centre, the centre scaled with the object",
                  [](SceneSketch& s, SceneObject& o) {
                      o.transform().setLocalScale({2, 2, 2});
                      // The centre moves to 1 × 2 = 2 and the half size grows to 1, so the face is
                      // at 3; an unscaled centre would give 2.
                      Box(s, o, {1, 1, 1}).center = {1, 0, 0};
                  },
                  3},
        ShapeCase{"box on a turned object",
                  [](SceneSketch& s, SceneObject& o) {
                      // A quarter turn about y lays the 4 m side along x: 4 / 2 = 2, against 0.5
                      // unturned.
                      o.transform().setLocalRotation(Quaternion::AngleAxis(90, Vector3::up()));
                      Box(s, o, {1, 1, 4});
                  },
                  2},
        ShapeCase{"ball scaled by its object's largest axis",
                  [](SceneSketch& s, SceneObject& o) {
                      // The scale along the ray is 1, yet the radius becomes 0.5 × 3 = 1.5,
                      // because the ball stays round.
                      o.transform().setLocalScale({1, 3, 1});
                      Ball(s, o, 0.5f);
                  },
                  1.5f},
        ShapeCase{"capsule lying along x, met at its end",
                  [](SceneSketch& s, SceneObject& o) {
                      auto& c = s.Add<CapsuleCollider>(o);
                      // Height runs from tip to tip, caps included, so the end is at 3 / 2 = 1.5.
                      c.height = 3;
                      c.direction = 0;
                  },
                  1.5f},
        ShapeCase{"capsule standing along y, met at its side",
                  [](SceneSketch& s, SceneObject& o) { s.Add<CapsuleCollider>(o).height = 3; },
                  0.5f},
        ShapeCase{"mesh of a 2 m box",
                  [](SceneSketch& s, SceneObject& o) {
                      auto& f = s.Add<MeshFilter>(o);
                      f.shape = PrimitiveShape::Box;
                      f.size = {2, 2, 2};
                      // The collider is given no shape of its own; it takes the mesh from the
                      // filter on the same object, whose face is at 2 / 2 = 1.
                      s.Add<MeshCollider>(o);
                  },
                  1}));

}  // namespace
}  // namespace od::test
