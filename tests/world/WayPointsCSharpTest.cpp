#include "world/WayPointsCSharp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "boot/Boot.h"
#include "platform/BoxCollider.h"
#include "platform/Objects.h"
#include "platform/RigidBody.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// A traffic car at the origin heading +z, as the scenes build it (a kinematic body and a box
// it casts its rays from inside of), and three waypoints. Frames are 1/64 s.
class WayPointsCSharpTest : public EngineFixture {
protected:
    WayPointsCSharpTest() {
        RegisterEverything();
        Scene("traffic", [this](SceneSketch& s) {
            SceneObject& car = s.Object("Traffic");
            s.Add<RigidBody>(car).isKinematic = true;
            auto& box = s.Add<BoxCollider>(car);
            box.size = {1.8f, 1.4f, 4};
            box.center = {0, 0.7f, 0};
            driver = &s.Add<WayPointsCSharp>(car);
            const Vector3 spots[] = {{20, 0, 20}, {20, 0, 60}, {-20, 0, 60}};
            for (const Vector3& at : spots) {
                SceneObject& w = s.Object("Waypoint");
                w.transform().setLocalPosition(at);
                driver->waypoints.emplace_back(&w.transform());
            }
        });
        Load("traffic");
    }
    // A box of that tag whose near face is `ahead` m in front, `side` m off to the right.
    static SceneObject& Put(const char* tag, float ahead, float side = 0, float width = 3) {
        SceneObject* o = CreateObject(tag);
        o->setTag(tag);
        o->transform().setPosition({side, 0.5f, ahead + 0.5f});
        o->AddComponent<BoxCollider>()->size = {width, 2, 1};
        return *o;
    }
    Collider& Signal() {
        SceneObject* o = CreateObject("Signal");
        o->setTag("signal");
        o->transform().setPosition({0, 0, -100});  // entered by hand only
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        return *box;
    }
    float Z() const { return driver->transform().position().z; }

    WayPointsCSharp* driver = nullptr;
};

TEST_F(WayPointsCSharpTest, TheSpeedRisesByPoint64AFrameUpToTen) {
    driver->smoothRotation = false;
    float speed = 0;
    for (int i = 1; i <= 20; ++i) {
        const float z = Z();
        Frame();
        const float moved = Z() - z;
        speed += 0.64f;
        // The frame that passes the limit still moves at the higher speed.
        EXPECT_NEAR(moved, speed * kFrame, 1e-4f) << "frame " << i;
        speed = std::min(speed, 10.0f);
        EXPECT_NEAR(driver->currentSpeed, speed, 1e-4f) << "frame " << i;
    }
}

TEST_F(WayPointsCSharpTest, FromTenAnObstacleStopsItIn22Frames) {
    driver->currentSpeed = 10;
    Put("Hardle", 5);
    int frames = 0;
    while (driver->currentSpeed > 0 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 22);  // 10 × 0.9^22 is below 1
    const float z = Z();
    Frames(10);
    EXPECT_EQ(Z(), z);  // it stands while the obstacle is there
}

TEST_F(WayPointsCSharpTest, EachOfTheThreeRaysBrakesForATruck) {
    const float sides[] = {0.6f, 0, -0.6f};
    for (float side : sides) {
        SCOPED_TRACE(side);
        driver->currentSpeed = 10;
        driver->functionState = 0;
        driver->transform().setPosition({0, 0, 0});
        driver->transform().setRotation(Quaternion::identity());
        SceneObject& truck = Put("Truck", 5, side, 0.2f);
        Frame();
        EXPECT_EQ(driver->functionState, 1);
        EXPECT_NEAR(driver->currentSpeed, 9, 1e-4f);
        Destroy(&truck);
        Frame();
    }
}

TEST_F(WayPointsCSharpTest, AnythingElseAheadKeepsTheSlowingThatASignalAsked) {
    driver->smoothRotation = false;
    Frames(20);
    driver->OnTriggerEntered(Signal());
    EXPECT_EQ(driver->functionState, 1);
    SceneObject& wall = Put("Untagged", 5);
    Frame();
    EXPECT_EQ(driver->functionState, 1);  // seen, but no obstacle: the state stands
    EXPECT_NEAR(driver->currentSpeed, 9, 1e-4f);
    Destroy(&wall);
    Frame();
    Frame();
    EXPECT_EQ(driver->functionState, 0);  // a clear view ends it
}

TEST_F(WayPointsCSharpTest, TheFirstFrameGoesStraightThenItTurnsTowardsTheWaypoint) {
    Frame();
    EXPECT_EQ(driver->transform().rotation(), Quaternion::identity());
    EXPECT_EQ(driver->waypoint.get(), driver->waypoints[0].get());
    Frame();
    const float yaw = driver->transform().eulerAngles().y;
    // The first waypoint lies 45° right; 6/s × 1/64 s of the turn is made.
    EXPECT_GT(yaw, 0.5f);
    EXPECT_LT(yaw, 45 * 6 / 64.0f + 0.5f);
}

TEST_F(WayPointsCSharpTest, AfterTheLastSignalItHeadsForTheFirstWaypointAgain) {
    Collider& signal = Signal();
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        driver->OnTriggerEntered(signal);
        Frame();
        order.push_back(driver->WPindexPointer);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(driver->waypoint.get(), driver->waypoints[1].get());
    SceneObject* other = CreateObject("Kerb");
    driver->OnTriggerEntered(*other->AddComponent<BoxCollider>());
    EXPECT_EQ(driver->WPindexPointer, 1);  // only "signal" volumes count
}

TEST_F(WayPointsCSharpTest, LoadTargetsFillsTheListFromTheChildren) {
    SceneObject* parent = CreateObject("Loop");
    std::vector<Transform*> children;
    for (int i = 0; i < 3; ++i) {
        SceneObject* c = CreateObject("Point");
        c->transform().SetParent(&parent->transform());
        children.push_back(&c->transform());
    }
    driver->targetPoints = parent;
    driver->waypoints.resize(2);
    driver->loadTargets();
    ASSERT_EQ(driver->waypoints.size(), 2u);  // its length is kept
    EXPECT_EQ(driver->waypoints[0].get(), children[0]);
    EXPECT_EQ(driver->waypoints[1].get(), children[1]);
}

}  // namespace
}  // namespace od::test
