/*
 * Drives a car on flat ground through the physics and checks how it moves: resting, accelerating,
 * braking, reversing, turning, boosting, jumping and being disabled, frozen or hidden. Most tests
 * build a track, let the car settle on its springs, then write its inputs before each 0.02 s step
 * and measure speed, position or tilt. Inputs stay on the car until something changes them, so the
 * order of the driving phases matters. The last test leaves the fixture aside and runs one fixed
 * course in two engines of its own to compare the final poses bit by bit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "VehicleFixture.h"
#include "engine/host/Engine.h"
#include "platform/Mathf.h"

namespace od::test {
namespace {

using VehicleDriving = VehicleFixture;

// Sets the throttle and nothing else, so a brake pressed earlier stays on until LetGo releases it.
// Brake, in contrast, closes the throttle itself.
void Gas(VehicleController& c) {
    c.throttleInput = 1;
}
void Brake(VehicleController& c) {
    c.throttleInput = 0;
    c.brakeInput = 1;
}
void LetGo(VehicleController& c) {
    c.ReleaseInputs();
}

TEST_F(VehicleDriving, AStandingCarRestsOnItsFourWheels) {
    VehicleController& car = BuildTrack();
    Seconds(3);
    EXPECT_EQ(car.wheelsOnGround(), 4);
    EXPECT_LT(car.speed(), 0.01f);
    EXPECT_GT(car.transform().up().y, 0.999f);
    // The springs carry the car: its body floats clear of the ground.
    const float y = car.transform().position().y;
    EXPECT_GT(y, 0.3f);
    // The upper bound is the body's height with the springs at full length. Sitting below it means
    // the springs are pressed in and carry weight.
    EXPECT_LT(y, car.wheelRadius + car.suspensionRestLength - car.wheelMountHeight);
    // The wheel objects sit on the ground at the corners, sized as wheels.
    for (int w = 0; w < 4; ++w) {
        // Wheels are stored front left, front right, rear left, rear right: an odd index is on the
        // right at +x, and an index below 2 is on the front axle.
        const Transform& wheel = *car.wheels[static_cast<std::size_t>(w)];
        EXPECT_NEAR(wheel.position().y, car.wheelRadius, 0.01f) << w;
        EXPECT_NEAR(wheel.localPosition().x, (w % 2 ? 0.5f : -0.5f) * car.trackWidth, 1e-5f);
        EXPECT_NEAR(wheel.localPosition().z, w < 2 ? car.frontAxle : car.rearAxle, 1e-5f);
        EXPECT_EQ(wheel.localScale(), (Vector3{0.68f, 0.24f, 0.68f}));
    }
}

TEST_F(VehicleDriving, FullThrottlePassesFifteenInFiveSecondsAndTopsOutNearThirty) {
    VehicleController& car = BuildTrack();
    Seconds(1);
    Drive(car, 5, Gas);
    EXPECT_GT(car.speed(), 15);
    // The throttle stays open from the first phase, so the speed read next comes after 30 s of
    // full gas in all.
    Drive(car, 25, Gas);
    EXPECT_GT(car.speed(), 27);
    EXPECT_LT(car.speed(), 31);
    // Straight ahead, along +z, on its wheels.
    const Vector3 p = car.transform().position();
    EXPECT_GT(p.z, 500);
    EXPECT_LT(std::fabs(p.x), 0.5f);
    EXPECT_EQ(car.wheelsOnGround(), 4);
}

TEST_F(VehicleDriving, HeldBrakeStopsTheCarAndKeepsItStopped) {
    VehicleController& car = BuildTrack();
    Seconds(1);
    Drive(car, 5, Gas);
    ASSERT_GT(car.speed(), 15);
    // Falling from over 15 m/s to under 1 in 3 s takes an average of more than 4.6 m/s each
    // second, well beyond what coasting gives.
    Drive(car, 3, Brake);
    EXPECT_LT(car.speed(), 1);
    // Still held: no creeping off backwards.
    Drive(car, 2, Brake);
    EXPECT_LT(car.speed(), 0.2f);
}

TEST_F(VehicleDriving, AFreshPressOfTheBrakeAtAStandstillBacksUp) {
    VehicleController& car = BuildTrack();
    Seconds(1);
    // The brake was off during the second of rest, so this press begins with the car already
    // standing.
    Drive(car, 2, Brake);
    EXPECT_LT(car.forwardSpeed(), -2);
    EXPECT_GE(car.forwardSpeed(), -car.reverseSpeed - 0.1f);
}

TEST_F(VehicleDriving, GasWithLeftTurnsLeftByMoreThan45DegreesIn3Seconds) {
    VehicleController& car = BuildTrack();
    Seconds(1);
    Drive(car, 3, [](VehicleController& c) {
        c.throttleInput = 1;
        c.steerInput = -1;
    });
    // Yaw grows turning right (+z towards +x), so a left turn reads below 0.
    EXPECT_LT(Mathf::DeltaAngle(0, Heading(car)), -45);
}

struct TurnCase {
    const char* what;
    float speed;  // m/s reached before turning
    float steer;
    bool handbrake;
};

const TurnCase kTurnCases[] = {
    // Full lock from a crawl, both ways.
    {"crawl, left", 3, -1, false},
    {"crawl, right", 3, 1, false},
    // Full lock at town speed and at top speed.
    {"town, left", 15, -1, false},
    {"flat out, right", 29, 1, false},
    // Handbrake turns, the way a player provokes a spin.
    {"town, handbrake, left", 15, -1, true},
    {"flat out, handbrake, right", 29, 1, true},
};

TEST_F(VehicleDriving, NoSteeringRollsItOverOnFlatGround) {
    for (const TurnCase& c : kTurnCases) {
        SCOPED_TRACE(c.what);
        VehicleController& car = BuildTrack();
        Seconds(1);
        // Full gas until the case's speed is reached. The cap of 2000 steps, 40 s, ends the loop
        // for a car that never gets there.
        for (int i = 0; i < 2000 && car.speed() < c.speed; ++i)
            Drive(car, kStep, Gas);
        float lowest = 1;
        for (int i = 0; i < 250; ++i) {
            Drive(car, kStep, [&c](VehicleController& v) {
                v.throttleInput = 1;
                v.steerInput = c.steer;
                v.handbrakeInput = c.handbrake;
            });
            // Taken after every one of the 250 steps, 5 s in all, so a car that tips far over and
            // falls back on its wheels is still caught.
            lowest = std::min(lowest, car.transform().up().y);
        }
        EXPECT_GT(lowest, 0.9f);  // never tipped by more than about 25 degrees
        EXPECT_EQ(car.wheelsOnGround(), 4);
    }
}

TEST_F(VehicleDriving, AControllerNotObeyedIgnoresHeldGas) {
    for (const Disobedience& c : kDisobediences) {
        SCOPED_TRACE(c.what);
        VehicleController& car = BuildTrack();
        Seconds(1);
        const Vector3 start = car.transform().position();
        // The car has settled first, so movement after this point can come only from the gas it
        // should be ignoring.
        c.make(car);
        Drive(car, 3, Gas);
        EXPECT_LT(car.speed(), 0.01f);
        EXPECT_LT(Vector3::Distance(car.transform().position(), start), 0.01f);
        EXPECT_EQ(car.wheelsOnGround(), 4);
    }
}

TEST_F(VehicleDriving, ADisabledControllerLetsTheCarRollToAStop) {
    VehicleController& car = BuildTrack();
    Seconds(1);
    Drive(car, 4, Gas);
    const float before = car.speed();
    car.SetEnabled(false);
    // Gas is still written to the disabled controller and must not count, or the speed would not
    // fall.
    Drive(car, 1, Gas);
    // Rolling on, slowing as a coasting car does (the engine and the tyres): not braked.
    EXPECT_LT(car.speed(), before);
    // Losing less than 3 m/s in a second separates coasting from the held brake, which takes off
    // more than 4.6.
    EXPECT_GT(car.speed(), before - 3);
    Drive(car, 60, Gas);
    EXPECT_LT(car.speed(), 0.1f);
    EXPECT_EQ(car.wheelsOnGround(), 4);
}

TEST_F(VehicleDriving, BoostIsFelt) {
    VehicleController& car = BuildTrack();
    Seconds(1);
    Drive(car, 3, Gas);
    const float plain = car.speed();
    Drive(car, 3, Brake);
    // The boosted run below does not touch the brake, so it has to be released here. The stop also
    // gives both 3 s runs a start from rest.
    Drive(car, 1, LetGo);
    Drive(car, 3, [](VehicleController& c) {
        c.throttleInput = 1;
        c.boostInput = 2.5f;
    });
    EXPECT_GT(car.speed(), plain * 1.3f);
    Drive(car, 30, [](VehicleController& c) {
        c.throttleInput = 1;
        c.boostInput = 2.5f;
    });
    // Without boost the car stays below 31 m/s, so boost raises the top speed as well as the pull
    // away from a standstill.
    EXPECT_GT(car.speed(), 36);
}

TEST_F(VehicleDriving, ItTakesARampAndLandsOnItsWheels) {
    VehicleController& car = BuildTrack([](SceneSketch& s) {
        // A 12 degree ramp rising from z = 80, 6 m wide, its top edge 2.2 m up.
        SceneObject& ramp = s.Object("ramp");
        ramp.transform().setLocalPosition({0, 0.5f, 86});
        // A negative turn about x lifts the far end. The top face ends at 0.5 + 0.5 cos 12 + 6 sin
        // 12, about 2.2 m, and begins at about -0.26 m, below the ground, so the wheels meet a
        // slope and not a step.
        ramp.transform().setLocalRotation(Quaternion::Euler(-12, 0, 0));
        s.Add<BoxCollider>(ramp).size = {6, 1, 12};
    });
    Seconds(1);
    float highest = 0;
    for (int i = 0; i < 500; ++i) {
        Drive(car, kStep, Gas);  // meets the ramp at about 24 m/s
        // The peak falls somewhere within the 10 s run, so it is tracked at each step; by the end
        // the car is down again.
        highest = std::max(highest, car.transform().position().y);
    }
    EXPECT_GT(highest, 2.5f);  // it flew
    EXPECT_GT(car.transform().position().z, 150);
    EXPECT_GT(car.transform().up().y, 0.98f);
    EXPECT_EQ(car.wheelsOnGround(), 4);
    EXPECT_GT(car.forwardSpeed(), 20);
}

TEST_F(VehicleDriving, AKinematicBodyHoldsTheCarWhereItIs) {
    VehicleController& car = BuildTrack();
    Seconds(1);
    Drive(car, 3, Gas);
    car.rigidBody()->isKinematic = true;  // the finish pose
    // One step passes with the body already kinematic before the position is taken, so the
    // comparison covers just the time it is held.
    Steps(1);
    const Vector3 frozen = car.transform().position();
    Drive(car, 2, Gas);
    EXPECT_EQ(car.transform().position(), frozen);
}

TEST_F(VehicleDriving, AHiddenCarComesBackOnItsWheels) {
    VehicleController& car = BuildTrack();
    Seconds(1);
    car.gameObject().SetActive(false);
    Seconds(1);
    car.gameObject().SetActive(true);
    Seconds(2);
    EXPECT_EQ(car.wheelsOnGround(), 4);
    EXPECT_LT(car.speed(), 0.01f);
}

// Drives a fixed course in a fresh engine: gas, a left turn, braking. The pose at the end.
std::vector<float> RunCourse() {
    VehicleSceneRegistry::Clear();
    VehicleController* car = nullptr;
    // The scene callback sets the car pointer while the scene loads, so the pointer is valid only
    // after LoadNow below.
    engine::Engine engine(
        [&car](std::string_view, engine::World& w, int slot) {
            SceneSketch s(w);
            FlatGround(s);
            car = &BuildCar(s, {0, 0.6f, 0});
            s.Attach(slot);
            return std::string();
        },
        [](std::string_view) { return true; });
    EXPECT_EQ(engine.scenes().LoadNow("course"), "");
    double t = 0;
    for (int step = 0; step < 600; ++step) {
        car->throttleInput = step > 50 && step < 400 ? 1.0f : 0.0f;
        car->steerInput = step > 200 && step < 300 ? -1.0f : 0.0f;
        car->brakeInput = step >= 400 ? 1.0f : 0.0f;
        engine.RunFrame(t += 0.02);
    }
    const Vector3 p = car->transform().position();
    const Quaternion q = car->transform().rotation();
    return {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
}

TEST(VehicleDeterminism, TheSameDriveTwiceEndsAtTheSamePoseToTheLastBit) {
    const std::vector<float> first = RunCourse();
    const std::vector<float> second = RunCourse();
    // Compares the raw bytes of all seven floats. Unlike ==, this tells 0 from -0 and allows no
    // rounding difference at all.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_GT(std::fabs(first[0]) + std::fabs(first[2]), 50);  // and it did drive somewhere
}

}  // namespace
}  // namespace od::test
