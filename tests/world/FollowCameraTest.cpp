/*
 * Runs three kinds of follow camera against three targets and checks the damping of yaw and
 * height, the fixed distance, the choice of target and the case without one. Open builds a scene
 * with one follower and keeps it as a FollowCamera pointer, so the shared behaviour is tested
 * through common fields, and tests of a kind's own members cast it back. A test then places the
 * camera or moves a target, steps frames and reads the camera's transform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WorldFixture.h"
#include "platform/Mathf.h"
#include "world/SmoothFollowArrow.h"
#include "world/SmoothFollowCSharp.h"
#include "world/SmoothFollowCSharpVehicles.h"

namespace od::test {
namespace {

// Three targets and a camera carrying one kind of follower. Frames are 1/64 s.
class FollowCameraTest : public WorldFixture {
protected:
    enum class Kind { CSharp, Arrow, Vehicles };

    // The instance is static, so whatever an earlier test left in it is dropped before a new scene
    // is built.
    FollowCameraTest() { SmoothFollowCSharp::instance.reset(); }

    void Open(Kind kind) {
        Build([this, kind](SceneSketch& s) {
            for (int i = 0; i < 3; ++i) {
                // Names count from 1, as the vehicle setting and the switch calls do, while the
                // targets vector counts from 0: number 3 is targets[2].
                SceneObject& t = s.Object("Target" + std::to_string(i + 1));
                t.transform().setLocalPosition({10.0f * static_cast<float>(i), 0, 0});
                targets.push_back(&t.transform());
            }
            SceneObject& cam = s.Object("Camera");
            camera = &cam.transform();
            // Each kind keeps its list under its own name, two as transforms and one as game
            // objects. Only the lists are filled here; the follower picks its target from them
            // itself, and has done so by the time Open returns.
            switch (kind) {
                case Kind::CSharp: {
                    auto& f = s.Add<SmoothFollowCSharp>(cam);
                    for (Transform* t : targets)
                        f.vehicles.emplace_back(t);
                    follow = &f;
                    break;
                }
                case Kind::Arrow: {
                    auto& f = s.Add<SmoothFollowArrow>(cam);
                    for (Transform* t : targets)
                        f.cameraTargets.emplace_back(&t->gameObject());
                    follow = &f;
                    break;
                }
                case Kind::Vehicles: {
                    auto& f = s.Add<SmoothFollowCSharpVehicles>(cam);
                    for (Transform* t : targets)
                        f.cameraTaget.emplace_back(t);
                    follow = &f;
                    break;
                }
            }
        });
    }
    // Puts the camera where following at `yaw` and `y` would put it.
    void PlaceCamera(float yaw, float y) {
        const Transform& t = *follow->target;
        const float r = yaw * Mathf::Deg2Rad;
        // Steps back from the target by the follow distance along the yaw's forward direction
        // (sin, 0, cos), so a yaw of 90° puts the camera at -distance on x. That leaves it at the
        // target's height, and the last term moves it to exactly `y`. The target must be set and
        // already in place.
        camera->setPosition(t.position() - Vector3{std::sin(r), 0, std::cos(r)} * follow->distance +
                            Vector3{0, y - t.position().y, 0});
        camera->setRotation(Quaternion::Euler(0, yaw, 0));
    }
    // Height is left out because the follower holds its distance in the level plane only.
    float Horizontal() const {
        const Vector3 d = follow->target->position() - camera->position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }

    std::vector<Transform*> targets;
    Transform* camera = nullptr;
    FollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, TheYawGapClosesTheShortWayRound) {
    struct Row {
        float cameraYaw, targetYaw;  // degrees
        float share;                 // rotationDamping × frame time
        float expected;              // degrees, as read back
    };
    const Row rows[] = {
        {5, 355, 0.25f, 2.5f},    // a 350° gap is -10°: a quarter of it
        {355, 5, 0.25f, 357.5f},  // and the other way
        {5, 355, 0.5f, 0},        // half of -10°
        {90, 180, 0.05f, 94.5f},  // 5% a frame: the default 3/s at 60 frames a second
        {5, 355, 1.5f, 355},      // a share of 1 or more snaps to the target's yaw
    };
    Open(Kind::Vehicles);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cameraYaw);
        targets[0]->setRotation(Quaternion::Euler(0, r.targetYaw, 0));
        // Works the damping back from the wanted share of one frame: 0.25 in 1/64 s needs 16.
        follow->rotationDamping = r.share / static_cast<float>(kFrame);
        // Starting at the height the follower wants leaves no height gap, so yaw is the only thing
        // that changes.
        PlaceCamera(r.cameraYaw, follow->target->position().y + follow->height);
        Frame();
        // Compared as an angle round the circle, since an expected 0° may be read back as just
        // under 360°.
        EXPECT_NEAR(Mathf::DeltaAngle(camera->eulerAngles().y, r.expected), 0, 1e-3f);
    }
}

TEST_F(FollowCameraTest, ALongFrameSnapsYawAndHeight) {
    Open(Kind::Arrow);
    follow->rotationDamping = 6;
    follow->heightDamping = 6;
    targets[0]->setRotation(Quaternion::Euler(0, 120, 0));
    targets[0]->setPosition({0, 4, 0});
    PlaceCamera(10, 0);
    Frame(0.5);  // game time stops at 1/3 s a frame: still 6 × 1/3 = 2 of each gap
    // A share of 2 that was not limited to 1 would carry the 110° gap from 10° on to 230°.
    EXPECT_NEAR(Mathf::DeltaAngle(camera->eulerAngles().y, 120), 0, 1e-3f);
    EXPECT_NEAR(camera->position().y, 4 + follow->height, 1e-4f);
}

TEST_F(FollowCameraTest, TheHeightCatchesUpByItsShareOfTheGap) {
    Open(Kind::CSharp);
    follow->heightDamping = 16;  // a quarter a frame
    PlaceCamera(0, 0);
    targets[0]->setPosition({0, 8, 0});
    Frame();
    const float wanted = 8 + follow->height;
    // The camera started at height 0, so a quarter of the gap is a quarter of the wanted height
    // itself.
    EXPECT_NEAR(camera->position().y, wanted * 0.25f, 1e-4f);
}

TEST_F(FollowCameraTest, EachKindKeepsTheDistanceExactEveryFrame) {
    for (Kind kind : {Kind::CSharp, Kind::Arrow, Kind::Vehicles}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Open appends to this list and hands all of it to the new follower, which would otherwise
        // get the previous scene's targets first.
        targets.clear();
        Open(kind);
        // The target spins on the spot, then drives off: the camera swings, damped, at the
        // same distance.
        for (int i = 0; i < 120; ++i) {
            Transform& t = *follow->target;
            t.setRotation(Quaternion::Euler(0, 3.0f * static_cast<float>(i), 0));
            // At frame 60 the target has turned 180°; from there it also moves 0.3 a frame while
            // still turning, so it drives a curve.
            if (i >= 60) t.setPosition(t.position() + t.forward() * 0.3f);
            Frame();
            ASSERT_NEAR(Horizontal(), follow->distance, 1e-3f) << "frame " << i;
        }
        Transform& t = *follow->target;
        const Vector3 towards = (t.position() - camera->position()).normalized();
        // Both vectors have length 1, so a dot product of 1 means the same direction, including
        // the tilt that comes from the camera's height.
        EXPECT_NEAR(Vector3::Dot(camera->forward(), towards), 1, 1e-4f);  // looks at it
    }
}

TEST_F(FollowCameraTest, TheFreeModeCameraFollowsTheChosenVehicleAndResetsAboveIt) {
    // Must be stored before Open, because the follower chooses its target as the scene starts.
    ProgressKeys::Vehicle.Set(3);
    Open(Kind::CSharp);
    auto* free = static_cast<SmoothFollowCSharp*>(follow);
    EXPECT_EQ(SmoothFollowCSharp::instance.get(), free);
    EXPECT_EQ(free->target.get(), targets[2]);
    free->ResetCar1();
    EXPECT_EQ(camera->position(), targets[2]->position() + Vector3(0, 3, 0));
    // From straight above, the level distance is 0. One frame restores it in full, as the distance
    // is not damped.
    Frame();
    EXPECT_NEAR(Horizontal(), free->distance, 1e-4f);
}

TEST_F(FollowCameraTest, TheListFollowersStartOnTheFirstAndSwitchByNumber) {
    Open(Kind::Arrow);
    auto* arrow = static_cast<SmoothFollowArrow*>(follow);
    EXPECT_EQ(arrow->CameraTarget.get(), &targets[0]->gameObject());
    arrow->SwitchTarget(3);
    EXPECT_EQ(arrow->target.get(), targets[2]);
    arrow->SwitchTarget(4);  // past the list: kept
    EXPECT_EQ(arrow->CameraTarget.get(), &targets[2]->gameObject());

    targets.clear();
    Open(Kind::Vehicles);
    auto* vehicles = static_cast<SmoothFollowCSharpVehicles*>(follow);
    EXPECT_EQ(vehicles->target.get(), targets[0]);
    vehicles->SwitchCameraTarget(2);
    Frame();
    EXPECT_NEAR(Horizontal(), vehicles->distance, 1e-4f);
    EXPECT_EQ(vehicles->target.get(), targets[1]);
}

TEST_F(FollowCameraTest, WithoutATargetTheCameraStandsStill) {
    Open(Kind::Vehicles);
    follow->target.reset();
    camera->setPosition({1, 2, 3});
    Frames(3);
    // An exact comparison, so even a slight drift over the three frames would show.
    EXPECT_EQ(camera->position(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace od::test
