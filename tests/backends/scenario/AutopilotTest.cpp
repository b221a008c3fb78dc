#include "backends/scenario/Autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/vehicle/Register.h"
#include "engine/vehicle/VehicleFixture.h"

namespace od::test {
namespace {

using scenario::Autopilot;
using scenario::AutopilotCar;
using scenario::AutopilotHolds;
using scenario::BendSpeed;

AutopilotCar StandingAtOrigin() {
    AutopilotCar car;
    car.forward = {0, 1};
    return car;
}

struct Decision {
    const char* what;
    float speed;       // m/s, forward
    float steerAngle;  // degrees at the wheels now
    std::vector<Vector2> ahead;
    AutopilotHolds expected;
};

const Decision kDecisions[] = {
    // Straight ahead from a standstill: gas, wheels straight.
    {"straight on", 0, 0, {{0, 50}}, {.gas = true}},
    // A point ahead and to the right, and one to the left: steer towards it.
    {"point to the right", 0, 0, {{20, 50}}, {.gas = true, .right = true}},
    {"point to the left", 0, 0, {{-20, 50}}, {.gas = true, .left = true}},
    // The wheels are already turned further than the point needs: let them come back.
    {"wheels past the wanted angle", 5, 20, {{5, 50}}, {.gas = true}},
    // Fast and close before a right angle: brake for it.
    {"fast before a bend", 20, 0, {{0, 15}, {50, 15}}, {.brake = true}},
    // At the bend's own pace before a right angle: hold the speed without gas.
    {"at the pace of the bend", 11, 0, {{0, 8}, {50, 8}}, {.right = true}},
    // Cruising on a long straight: no more gas above the cruising speed.
    {"at cruising speed", Autopilot::kCruise + 0.2f, 0, {{0, 300}}, {}},
};

TEST(AutopilotTest, OneFrameDecisions) {
    for (const Decision& d : kDecisions) {
        Autopilot pilot;
        AutopilotCar car = StandingAtOrigin();
        car.forwardSpeed = d.speed;
        car.steerAngle = d.steerAngle;
        EXPECT_EQ(pilot.Next(car, d.ahead, 1.0f / 60), d.expected) << d.what;
    }
}

TEST(AutopilotTest, BendsAreTakenSlowerTheSharperTheyAre) {
    const float cruise = Autopilot::kCruise;
    EXPECT_EQ(BendSpeed(0, cruise), cruise);
    EXPECT_EQ(BendSpeed(5, cruise), cruise);  // a kink in a straight road
    float previous = cruise;
    for (float turn = 10; turn <= 180; turn += 10) {
        const float v = BendSpeed(turn, cruise);
        EXPECT_LE(v, previous) << turn;
        previous = v;
    }
    EXPECT_NEAR(BendSpeed(90, cruise), 10, 0.01f);
    EXPECT_NEAR(BendSpeed(180, cruise), 3, 0.01f);
    EXPECT_EQ(BendSpeed(30, 12), 12);  // never above the car's own cruising speed
}

TEST(AutopilotTest, TurnsBackForAPointItWentPast) {
    Autopilot pilot;
    AutopilotCar car = StandingAtOrigin();
    pilot.Next(car, {{2, 20}}, 1.0f / 60);  // the leg begins where the car stands
    car.position = {0, 35};
    car.forwardSpeed = 15;
    const AutopilotHolds holds = pilot.Next(car, {{2, 20}}, 1.0f / 60);
    EXPECT_TRUE(holds.right);  // the point is behind and a little to the right: full lock
    EXPECT_TRUE(holds.brake);
    EXPECT_LT(pilot.plannedSpeed(), 8);
}

TEST(AutopilotTest, BacksAwayWhenStuckWithTheGasHeld) {
    Autopilot pilot;
    AutopilotCar car = StandingAtOrigin();
    car.obeying = true;
    const std::vector<Vector2> ahead{{10, 50}};
    int framesToBackOff = 0;
    for (; framesToBackOff < 600 && !pilot.Next(car, ahead, 1.0f / 60).brake; ++framesToBackOff) {
    }
    EXPECT_NEAR(framesToBackOff / 60.0, 1.5, 0.05);
    // Backwards with the wheels turned away from the goal, which lies to the right.
    const AutopilotHolds holds = pilot.Next(car, ahead, 1.0f / 60);
    EXPECT_TRUE(holds.brake && holds.left && !holds.gas);
}

TEST(AutopilotTest, HeldControlsThatDoNotReachTheCarAreNotBeingStuck) {
    Autopilot pilot;
    AutopilotCar car = StandingAtOrigin();  // obeying false: the controls are hidden
    for (int i = 0; i < 600; ++i)
        EXPECT_FALSE(pilot.Next(car, {{0, 50}}, 1.0f / 60).brake) << i;
}

// The autopilot on a real car: the holds become the inputs the on-screen buttons would feed.
class AutopilotDrivingTest : public VehicleFixture {
protected:
    AutopilotDrivingTest() {
        static const bool registered = [] {
            engine::RegisterVehicleComponents(Registry::Global());
            return true;
        }();
        (void)registered;
    }

    static void Feed(VehicleController& car, const AutopilotHolds& h) {
        car.throttleInput = h.gas ? 1.0f : 0.0f;
        car.brakeInput = h.brake ? 1.0f : 0.0f;
        car.steerInput = (h.right ? 1.0f : 0.0f) - (h.left ? 1.0f : 0.0f);
    }
};

// Distance from p to the segment a-b.
float FromLeg(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.0f, 1.0f);
    return Vector2::Distance(p, a + ab * t);
}

TEST_F(AutopilotDrivingTest, DrivesAStreetCourseThroughEveryPointAndStaysOnTheRoad) {
    VehicleController& car = BuildTrack();
    Seconds(1);
    // Out of the start, a right angle to the right, one to the left, and a long straight.
    const std::vector<Vector2> course{{0, 0}, {0, 120}, {80, 120}, {80, 220}, {80, 420}};
    std::size_t next = 1;
    float worst = 0;  // m off the route's lines
    Autopilot pilot;
    for (int step = 0; step < 60 * 50 && next < course.size(); ++step) {
        const AutopilotCar seen = scenario::SeenBy(car);
        // A point is reached within a gate's half width, as a course volume would take it.
        if (Vector2::Distance(seen.position, course[next]) < 6) ++next;
        if (next == course.size()) break;
        float off = 1e9f;
        for (std::size_t i = 1; i < course.size(); ++i)
            off = std::min(off, FromLeg(seen.position, course[i - 1], course[i]));
        worst = std::max(worst, off);
        Feed(car, pilot.Next(seen, {course.begin() + static_cast<long>(next), course.end()},
                             static_cast<float>(kStep)));
        Steps(1);
    }
    EXPECT_EQ(next, course.size());
    EXPECT_LT(worst, 5);  // inside a 14 m street (the car is 1.7 m wide)
}

TEST_F(AutopilotDrivingTest, BacksOffAWallItRanIntoAndSetsOffAgain) {
    VehicleController& car = BuildTrack([](SceneSketch& s) {
        SceneObject& wall = s.Object("wall");
        wall.transform().setLocalPosition({0, 1, 20});
        s.Add<BoxCollider>(wall).size = {8, 2, 1};
    });
    Seconds(1);
    Autopilot pilot;
    const std::vector<Vector2> ahead{{0, 60}};
    float slowest = 0;
    bool offAgain = false;  // forwards after backing away
    for (int step = 0; step < 20 * 50 && !offAgain; ++step) {
        const AutopilotCar seen = scenario::SeenBy(car);
        slowest = std::min(slowest, seen.forwardSpeed);
        offAgain = slowest < -1 && seen.forwardSpeed > 1;
        Feed(car, pilot.Next(seen, ahead, static_cast<float>(kStep)));
        Steps(1);
    }
    EXPECT_LT(slowest, -1);
    EXPECT_TRUE(offAgain);
}

}  // namespace
}  // namespace od::test
