#pragma once

#include <functional>
#include <string>

#include "platform/BoxCollider.h"
#include "platform/RigidBody.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"
#include "support/EngineFixture.h"

namespace od::test {

// A car as the vehicle template builds it: body on the origin (its centre of mass), a solid
// box above it, four wheel objects.
inline VehicleController& BuildCar(SceneSketch& s, Vector3 position, float yaw = 0,
                                   std::string name = "car") {
    SceneObject& car = s.Object(std::move(name));
    car.transform().setLocalPosition(position);
    car.transform().setLocalRotation(Quaternion::Euler(0, yaw, 0));
    auto& body = s.Add<RigidBody>(car);
    body.mass = 1100;
    body.angularDrag = 0.05f;
    auto& controller = s.Add<VehicleController>(car);
    SceneObject& shell = s.Object("body", &car);
    shell.transform().setLocalPosition({0, 0.35f, 0});
    s.Add<BoxCollider>(shell).size = {1.7f, 0.7f, 3.9f};
    for (const char* wheel : {"wheelFL", "wheelFR", "wheelRL", "wheelRR"})
        controller.wheels.emplace_back(&s.Object(wheel, &car).transform());
    return controller;
}

// Flat ground whose top face is y = 0, 4 km square around the origin.
inline SceneObject& FlatGround(SceneSketch& s) {
    SceneObject& g = s.Object("ground");
    g.transform().setLocalPosition({0, -0.5f, 0});
    s.Add<BoxCollider>(g).size = {4000, 1, 4000};
    return g;
}

// The ways a controller stops obeying its driver.
struct Disobedience {
    const char* what;
    void (*make)(VehicleController&);
};

inline const Disobedience kDisobediences[] = {
    // The game pauses by disabling the controller.
    {"disabled", [](VehicleController& c) { c.SetEnabled(false); }},
    // Not allowed to be controlled now.
    {"cannot be controlled now", [](VehicleController& c) { c.canControl = false; }},
};

// Frames of exactly one physics step each, on a scene of flat ground and one car.
class VehicleFixture : public EngineFixture {
protected:
    static constexpr double kStep = 0.02;  // s

    VehicleFixture() { VehicleSceneRegistry::Clear(); }

    void Steps(int n) { Frames(n, kStep); }
    void Seconds(double s) { Steps(static_cast<int>(s / kStep + 0.5)); }

    // Flat ground with a car standing at the origin facing +z; `extra` adds to the scene.
    VehicleController& BuildTrack(std::function<void(SceneSketch&)> extra = nullptr) {
        Scene("track", [this, extra](SceneSketch& s) {
            FlatGround(s);
            car_ = &BuildCar(s, {0, 0.6f, 0});
            if (extra) extra(s);
        });
        Load("track");
        return *car_;
    }

    // Runs `seconds` with the car's inputs set by `drive` before every step.
    void Drive(VehicleController& car, double seconds,
               std::function<void(VehicleController&)> drive) {
        const int steps = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < steps; ++i) {
            drive(car);
            Steps(1);
        }
    }

    static float Heading(const VehicleController& car) { return car.transform().eulerAngles().y; }

private:
    VehicleController* car_ = nullptr;
};

}  // namespace od::test
