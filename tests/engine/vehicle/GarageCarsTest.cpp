// The six garage cars as their templates in assets/ build them: each drives like the car the
// garage sells.
#include <gtest/gtest.h>

#include <algorithm>

#include "VehicleFixture.h"
#include "platform/Mathf.h"
#include "platform/ParticleSystem.h"
#include "support/ShippedCar.h"

namespace od::test {
namespace {

struct GarageCar {
    const char* name;
    float mass;      // kg
    float topSpeed;  // m/s, flat out on the flat
};

// The garage's price list, lightest and slowest first.
const GarageCar kCars[] = {
    {"Hatch", 1100, 30}, {"Pickup", 1700, 31}, {"Coupe", 1200, 35},
    {"Rally", 1150, 36}, {"Muscle", 1500, 40}, {"Sport", 1250, 44},
};

// One garage car on long flat ground, driven step by step.
class Garage {
public:
    explicit Garage(const char* car) : scene_((RegisterCarParts(), car), {0, 0.8f, -1900}) {}

    VehicleController& car() { return scene_.car(); }
    void Drive(double seconds, float steer = 0, bool handbrake = false) {
        VehicleController& c = car();
        scene_.Run(seconds, [&] {
            c.throttleInput = 1;
            c.steerInput = steer;
            c.handbrakeInput = handbrake;
            lowest_ = std::min(lowest_, c.transform().up().y);
        });
        lowest_ = std::min(lowest_, c.transform().up().y);
    }
    void Rest(double seconds) { scene_.Run(seconds); }
    float lowest() const { return lowest_; }

private:
    ShippedCar scene_;
    float lowest_ = 1;
};

TEST(GarageCars, EachStandsOnItsWheelsAndReachesItsTopSpeed) {
    for (const GarageCar& c : kCars) {
        SCOPED_TRACE(c.name);
        Garage garage(c.name);
        VehicleController& car = garage.car();
        EXPECT_EQ(car.rigidBody()->mass, c.mass);
        garage.Rest(2);
        EXPECT_EQ(car.wheelsOnGround(), 4);
        EXPECT_LT(car.speed(), 0.02f);
        garage.Drive(5);
        EXPECT_GT(car.speed(), 15);  // every car is quick off the line
        garage.Drive(55);
        EXPECT_NEAR(car.speed(), c.topSpeed, 1);
        EXPECT_LT(std::fabs(car.transform().position().x), 1);
    }
}

TEST(GarageCars, EachCarriesItsEffectsFirstAndAVolumeForTheCourse) {
    for (const GarageCar& c : kCars) {
        SCOPED_TRACE(c.name);
        Garage garage(c.name);
        const Transform& car = garage.car().transform();
        EXPECT_EQ(car.gameObject().tag(), "Player");
        // Children 0, 1 and 2: the finish, nitro and pad-boost effects, hidden until shown.
        const char* effects[] = {"FinishEffect", "NitroEffect", "PadBoostEffect"};
        for (int i = 0; i < 3; ++i) {
            const SceneObject& effect = car.GetChild(i)->gameObject();
            EXPECT_EQ(effect.name(), effects[i]);
            EXPECT_FALSE(effect.activeSelf());
            ASSERT_NE(effect.GetComponent<ParticleSystem>(), nullptr);
        }
        // The nitro shows as a flame out of the back.
        const Transform& nitro = *car.GetChild(1);
        EXPECT_EQ(nitro.gameObject().GetComponent<ParticleSystem>()->look, ParticleLook::Flame);
        EXPECT_LT(Vector3::Dot(nitro.forward(), car.forward()), -0.99f);
        // One trigger volume round the body, solid boxes for the body itself.
        int triggers = 0, solids = 0;
        for (const BoxCollider* box : car.gameObject().GetComponentsInChildren<BoxCollider>())
            ++(box->isTrigger ? triggers : solids);
        EXPECT_EQ(triggers, 1);
        EXPECT_GE(solids, 1);
        ASSERT_EQ(garage.car().wheels.size(), 4u);
        for (const auto& wheel : garage.car().wheels)
            EXPECT_EQ(wheel->parent(), &car);
    }
}

TEST(GarageCars, NoneRollsOverTurningAtFullLockFlatOut) {
    for (const GarageCar& c : kCars) {
        SCOPED_TRACE(c.name);
        Garage garage(c.name);
        garage.Rest(1);
        garage.Drive(20);
        garage.Drive(4, 1);
        garage.Drive(3, -1, true);
        garage.Drive(3, 1, true);
        EXPECT_GT(garage.lowest(), 0.85f);
        EXPECT_EQ(garage.car().wheelsOnGround(), 4);
    }
}

}  // namespace
}  // namespace od::test
