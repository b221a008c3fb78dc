// The six garage cars as their templates in assets/ build them: each drives like the car the
// garage sells.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "VehicleFixture.h"
#include "engine/fx/Register.h"
#include "engine/host/Engine.h"
#include "engine/loader/SceneLibrary.h"
#include "engine/mesh/Register.h"
#include "engine/physics/Register.h"
#include "engine/scene/RegisterScene.h"
#include "engine/vehicle/Register.h"
#include "platform/Mathf.h"
#include "platform/ParticleSystem.h"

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

engine::SceneLibrary& Assets() {
    static const std::unique_ptr<engine::SceneLibrary> library = [] {
        Registry& r = Registry::Global();
        engine::RegisterSceneComponents(r);
        engine::RegisterPhysicsComponents(r);
        engine::RegisterMeshComponents(r);
        engine::RegisterFxComponents(r);
        engine::RegisterVehicleComponents(r);
        engine::LoadError error;
        auto opened = engine::SceneLibrary::Open(
            engine::AssetFiles::Folder(std::filesystem::path(OD_SOURCE_DIR) / "assets"), &error);
        EXPECT_TRUE(opened) << error.message();
        return opened;
    }();
    return *library;
}

// One garage car on long flat ground, driven step by step.
class Garage {
public:
    explicit Garage(const char* car)
        : engine_(
              [this, car](std::string_view, engine::World& w, int slot) {
                  SceneSketch s(w);
                  FlatGround(s);
                  s.Attach(slot);
                  engine::LoadError error;
                  SceneObject* root = Assets().templates().BuildDetached(car, w, &error);
                  if (!root) return error.message();
                  root->transform().setLocalPosition({0, 0.8f, -1900});
                  w.AttachRoots({root}, slot);
                  car_ = root->GetComponent<VehicleController>();
                  return std::string();
              },
              [](std::string_view) { return true; }) {
        VehicleSceneRegistry::Clear();
        EXPECT_EQ(engine_.scenes().LoadNow("garage"), "");
    }

    VehicleController& car() { return *car_; }
    void Drive(double seconds, float steer = 0, bool handbrake = false) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            car_->throttleInput = 1;
            car_->steerInput = steer;
            car_->handbrakeInput = handbrake;
            engine_.RunFrame(t_ += 0.02);
            lowest_ = std::min(lowest_, car_->transform().up().y);
        }
    }
    void Rest(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i)
            engine_.RunFrame(t_ += 0.02);
    }
    float lowest() const { return lowest_; }

private:
    VehicleController* car_ = nullptr;
    engine::Engine engine_;
    double t_ = 0;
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
            EXPECT_NE(effect.GetComponent<ParticleSystem>(), nullptr);
        }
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
