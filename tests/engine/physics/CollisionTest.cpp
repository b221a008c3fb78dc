#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/Objects.h"

namespace od::test {
namespace {

class CollisionTest : public PhysicsFixture {
protected:
    // A 1 m crate dropped onto the ground from `height` (its bottom face), both noting entries.
    void DropCrate(float height) {
        Build([&](SceneSketch& s) {
            groundLog = &s.Add<ContactLog>(Ground(s));
            SceneObject& o = At(s, "crate", {0, height + 0.5f, 0});
            Box(s, o, {1, 1, 1});
            Body(s, o);
            crateLog = &s.Add<ContactLog>(o);
        });
    }
    ContactLog* groundLog = nullptr;
    ContactLog* crateLog = nullptr;
};

TEST_F(CollisionTest, BothSidesHearOfTheOtherWithRelativeVelocityAndContacts) {
    ContactLog* moverLog = nullptr;
    ContactLog* targetLog = nullptr;
    RigidBody* mover = nullptr;
    RigidBody* target = nullptr;
    Build([&](SceneSketch& s) {
        SceneObject& m = At(s, "mover", {-3, 0, 0});
        Box(s, m, {1, 1, 1});
        mover = &Body(s, m, false);
        moverLog = &s.Add<ContactLog>(m);
        SceneObject& t = At(s, "target", {0, 0, 0});
        Box(s, t, {1, 1, 1});
        target = &Body(s, t, false);
        targetLog = &s.Add<ContactLog>(t);
    });
    mover->setVelocity({6, 0, 0});
    Seconds(1);
    ASSERT_EQ(moverLog->collisions.size(), 1u);
    ASSERT_EQ(targetLog->collisions.size(), 1u);
    const Collision& seenByMover = moverLog->collisions[0];
    const Collision& seenByTarget = targetLog->collisions[0];

    EXPECT_EQ(seenByMover.gameObject, &target->gameObject());
    EXPECT_EQ(seenByMover.rigidbody, target);
    EXPECT_EQ(seenByMover.transform, &target->transform());
    EXPECT_EQ(seenByMover.collider, target->GetComponent<BoxCollider>());
    EXPECT_EQ(seenByTarget.gameObject, &mover->gameObject());

    // The other's velocity minus one's own, as they met.
    EXPECT_NEAR(seenByMover.relativeVelocity.x, -6, 1e-3);
    EXPECT_NEAR(seenByTarget.relativeVelocity.x, 6, 1e-3);
    EXPECT_NEAR(seenByMover.relativeVelocity.y, 0, 1e-3);

    // Normals point from the other collider towards the receiver, at the faces that met.
    ASSERT_FALSE(seenByMover.contacts.empty());
    ASSERT_FALSE(seenByTarget.contacts.empty());
    for (const ContactPoint& p : seenByMover.contacts) {
        EXPECT_NEAR(p.normal.x, -1, 1e-3);
        EXPECT_EQ(p.thisCollider, mover->GetComponent<BoxCollider>());
        EXPECT_EQ(p.otherCollider, target->GetComponent<BoxCollider>());
        EXPECT_LT(p.separation, 0.011f);
    }
    for (const ContactPoint& p : seenByTarget.contacts) {
        EXPECT_NEAR(p.normal.x, 1, 1e-3);
        EXPECT_EQ(p.thisCollider, target->GetComponent<BoxCollider>());
    }
    // The point lies on the plane where the faces met, half way between the two centres then.
    const float meetX = seenByMover.contacts[0].point.x;
    EXPECT_NEAR(seenByTarget.contacts[0].point.x, meetX, 1e-3);
    EXPECT_GT(target->velocity().x, 0.5f);  // and the target was pushed
}

TEST_F(CollisionTest, ABodyLandingOnTheGroundGetsAnUpwardNormal) {
    DropCrate(1.5f);
    Seconds(3);
    ASSERT_EQ(crateLog->collisions.size(), 1u);  // resting contact does not enter again
    const Collision& c = crateLog->collisions[0];
    EXPECT_EQ(c.gameObject->name(), "ground");
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& p : c.contacts)
        EXPECT_NEAR(p.normal.y, 1, 1e-3);
    // Landing speed after falling 1.5 m: sqrt(2·g·1.5) ≈ 5.4 m/s, the ground standing still.
    EXPECT_NEAR(c.relativeVelocity.y, 5.4f, 0.25f);
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    EXPECT_NEAR(groundLog->collisions[0].contacts[0].normal.y, -1, 1e-3);
    EXPECT_NEAR(groundLog->collisions[0].relativeVelocity.y, -5.4f, 0.25f);
}

TEST_F(CollisionTest, KinematicBodiesCollideWithDynamicOnesOnly) {
    ContactLog* kinematic = nullptr;
    RigidBody* pusher = nullptr;
    Build([&](SceneSketch& s) {
        SceneObject& wall = At(s, "wall", {3, 0, 0});
        Box(s, wall, {1, 4, 4});
        SceneObject& k = At(s, "kinematic", {0, 0, 0});
        Box(s, k, {1, 1, 1});
        pusher = &Body(s, k, false, true);
        kinematic = &s.Add<ContactLog>(k);
        SceneObject& crate = At(s, "crate", {-2, 0, 0});
        Box(s, crate, {1, 1, 1});
        Body(s, crate, false).setVelocity({4, 0, 0});
    });
    // The crate runs into the kinematic body; then the kinematic body is moved into the wall.
    Seconds(1);
    for (int i = 0; i < 25; ++i) {
        pusher->MovePosition(pusher->position() + Vector3{0.1f, 0, 0});
        Steps(1);
    }
    ASSERT_EQ(kinematic->collisions.size(), 1u);
    EXPECT_EQ(kinematic->collisions[0].gameObject->name(), "crate");
}

TEST_F(CollisionTest, AHandlerMayHideOrDestroyTheOtherObject) {
    for (const bool destroy : {false, true}) {
        DropCrate(0.5f);
        // The ground's handler runs first (it joined first) and removes the crate: the crate's
        // own components are then gone receivers and hear nothing.
        groundLog->onCollision = [destroy](const Collision& c) {
            if (destroy)
                Destroy(c.gameObject);
            else
                c.gameObject->SetActive(false);
        };
        bool crateHeard = false;  // the crate's log may be gone by the time we look
        crateLog->onCollision = [&](const Collision&) { crateHeard = true; };
        Seconds(1);
        EXPECT_EQ(groundLog->collisions.size(), 1u) << "destroy " << destroy;
        EXPECT_FALSE(crateHeard) << "destroy " << destroy;
    }
}

}  // namespace
}  // namespace od::test
