#include "engine/vehicle/DriveModel.h"

#include <gtest/gtest.h>

#include <array>

namespace od::engine {
namespace {

// kg: the engine brakes with car.engineBraking × this.
constexpr float kMass = 1000;

using Forces = std::array<float, kWheelCount>;  // front left, front right, rear left, rear right

struct DriveCase {
    const char* what;
    DriveWheels drive;
    DriverInputs in;
    float forwardSpeed;  // m/s
    bool brakeWasHeld;   // in the step before
    Forces engine;       // N
    Forces brake;        // N
    bool reversing;
};

// The default car of kMass: 6500 N of engine, 12000 N of brakes, 5000 N of handbrake, 2 m/s²
// of engine braking (2000 N), 30 m/s flat out, 9 m/s backwards.
const DriveCase kDriveCases[] = {
    // Full throttle from rest pulls on the driven wheels only, evenly.
    {"rear drive",
     DriveWheels::Rear,
     {1, 0, 0, false, 1},
     0,
     false,
     {0, 0, 3250, 3250},
     {0, 0, 0, 0},
     false},
    {"front drive",
     DriveWheels::Front,
     {1, 0, 0, false, 1},
     0,
     false,
     {3250, 3250, 0, 0},
     {0, 0, 0, 0},
     false},
    {"all-wheel drive",
     DriveWheels::All,
     {1, 0, 0, false, 1},
     0,
     false,
     {1625, 1625, 1625, 1625},
     {0, 0, 0, 0},
     false},
    // Half way to top speed the pull has fallen to three quarters.
    {"half throttle at 15 m/s",
     DriveWheels::Rear,
     {0.5f, 0, 0, false, 1},
     15,
     false,
     {0, 0, 1218.75f, 1218.75f},
     {0, 0, 0, 0},
     false},
    // Boost multiplies the pull and raises the top speed: at 30 m/s, 2.5 still pulls.
    {"boost at top speed",
     DriveWheels::Rear,
     {1, 0, 0, false, 2.5f},
     30,
     false,
     {0, 0, 3250 * 2.5f * (1 - (30 / 43.5f) * (30 / 43.5f)),
      3250 * 2.5f * (1 - (30 / 43.5f) * (30 / 43.5f))},
     {0, 0, 0, 0},
     false},
    // At top speed without boost the engine has nothing left, yet does not brake.
    {"flat out at top speed",
     DriveWheels::Rear,
     {1, 0, 0, false, 1},
     30,
     false,
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     false},
    // Off the gas the engine holds the car back through the driven wheels.
    {"coasting",
     DriveWheels::Rear,
     {0, 0, 0, false, 1},
     10,
     false,
     {0, 0, 0, 0},
     {0, 0, 1000, 1000},
     false},
    // The brake acts on all four wheels and wins over the gas.
    {"braking from speed",
     DriveWheels::Rear,
     {1, 1, 0, false, 1},
     20,
     false,
     {0, 0, 0, 0},
     {3000, 3000, 3000, 3000},
     false},
    // A fresh press at a standstill is reverse gear: 60 % of the engine, backwards.
    {"fresh press at a standstill",
     DriveWheels::Rear,
     {0, 1, 0, false, 1},
     0.5f,
     false,
     {0, 0, -1950, -1950},
     {0, 0, 0, 0},
     true},
    // Held on from speed down to a standstill, the brake keeps the car standing.
    {"held from speed",
     DriveWheels::Rear,
     {0, 1, 0, false, 1},
     0.5f,
     true,
     {0, 0, 0, 0},
     {3000, 3000, 4000, 4000},
     false},
    // Gas while rolling backwards brakes first.
    {"gas while rolling back",
     DriveWheels::Rear,
     {1, 0, 0, false, 1},
     -3,
     false,
     {0, 0, 0, 0},
     {3000, 3000, 3000, 3000},
     false},
    // The handbrake locks the rear wheels and takes the engine off them.
    {"handbrake with gas",
     DriveWheels::Rear,
     {1, 0, 0, true, 1},
     10,
     false,
     {0, 0, 0, 0},
     {0, 0, 2500, 2500},
     false},
    {"handbrake, front drive, from rest",
     DriveWheels::Front,
     {1, 0, 0, true, 1},
     0,
     false,
     {3250, 3250, 0, 0},
     {0, 0, 2500, 2500},
     false},
};

TEST(DriveModel, EngineBrakesAndReverseFromTheInputs) {
    for (const DriveCase& c : kDriveCases) {
        SCOPED_TRACE(c.what);
        VehicleController car;
        car.drive = c.drive;
        DriveMemory memory;
        memory.brakeHeld = c.brakeWasHeld;
        const DriveCommand out = ComputeDrive(car, kMass, c.in, c.forwardSpeed, 0.02f, memory);
        for (int w = 0; w < kWheelCount; ++w) {
            EXPECT_NEAR(out.engineForce[w], c.engine[w], 0.01f) << "wheel " << w;
            EXPECT_NEAR(out.brakeForce[w], c.brake[w], 0.01f) << "wheel " << w;
        }
        EXPECT_EQ(memory.reversing, c.reversing);
    }
}

TEST(DriveModel, HandbrakeLeavesTheRearTyresPartOfTheirGrip) {
    VehicleController car;
    DriveMemory memory;
    EXPECT_EQ(ComputeDrive(car, kMass, {0, 0, 0, false, 1}, 10, 0.02f, memory).rearGripShare, 1);
    EXPECT_FLOAT_EQ(ComputeDrive(car, kMass, {0, 0, 0, true, 1}, 10, 0.02f, memory).rearGripShare,
                    car.handbrakeGrip);
}

TEST(DriveModel, ReverseStaysEngagedUntilTheBrakeIsLetGo) {
    VehicleController car;
    DriveMemory memory;
    ComputeDrive(car, kMass, {0, 1, 0, false, 1}, 0, 0.02f, memory);
    ASSERT_TRUE(memory.reversing);
    // Backwards at speed, still the brake button: still reverse gear, still pulling back.
    EXPECT_LT(ComputeDrive(car, kMass, {0, 1, 0, false, 1}, -5, 0.02f, memory).engineForce[2], 0);
    ComputeDrive(car, kMass, {0, 0, 0, false, 1}, -5, 0.02f, memory);
    EXPECT_FALSE(memory.reversing);
    // Pressed again while rolling backwards: reverse again (it is below standstill speed).
    ComputeDrive(car, kMass, {0, 1, 0, false, 1}, -5, 0.02f, memory);
    EXPECT_TRUE(memory.reversing);
}

TEST(DriveModel, ThePullFallsToNothingAtTheLimit) {
    EXPECT_EQ(PullShare(0, 30), 1);
    EXPECT_EQ(PullShare(-5, 30), 1);  // rolling the wrong way: full pull
    EXPECT_FLOAT_EQ(PullShare(15, 30), 0.75f);
    EXPECT_EQ(PullShare(30, 30), 0);
    EXPECT_EQ(PullShare(40, 30), 0);
    EXPECT_EQ(PullShare(5, 0), 0);  // no top speed: no pull
}

TEST(DriveModel, BoostRaisesTheTopSpeedByItsShare) {
    VehicleController car;  // 30 m/s, share 0.3
    EXPECT_FLOAT_EQ(BoostedTopSpeed(car, 1), 30);
    EXPECT_FLOAT_EQ(BoostedTopSpeed(car, 1.6f), 35.4f);
    EXPECT_FLOAT_EQ(BoostedTopSpeed(car, 2.5f), 43.5f);
}

TEST(DriveModel, SteeringLockShrinksWithSpeedAndTheWheelsTurnAtTheirPace) {
    VehicleController car;  // 32 degrees, 30 % left at top speed, 4 travels per second
    EXPECT_FLOAT_EQ(SteerTarget(car, 1, 0), 32);
    EXPECT_FLOAT_EQ(SteerTarget(car, -1, 15), -32 * 0.65f);
    EXPECT_FLOAT_EQ(SteerTarget(car, 1, -30), 32 * 0.3f);  // reversing fast counts as fast
    EXPECT_FLOAT_EQ(SteerTarget(car, 1, 60), 32 * 0.3f);

    DriveMemory memory;
    const DriverInputs left{0, 0, -1, false, 1};
    EXPECT_FLOAT_EQ(ComputeDrive(car, kMass, left, 0, 0.02f, memory).steerAngle, -32 * 4 * 0.02f);
    for (int i = 0; i < 20; ++i)
        ComputeDrive(car, kMass, left, 0, 0.02f, memory);
    EXPECT_FLOAT_EQ(memory.steerAngle, -32);
}

}  // namespace
}  // namespace od::engine
