#pragma once

#include <functional>
#include <memory>
#include <string>

#include "boot/Boot.h"
#include "engine/audio/AudioMixer.h"
#include "engine/store/SettingsStore.h"
#include "levelmode/checkp.h"
#include "platform/BoxCollider.h"
#include "platform/RigidBody.h"
#include "platform/TouchControls.h"
#include "platform/Transform.h"
#include "platform/VehicleCamera.h"
#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"
#include "progress/ProgressKeys.h"
#include "support/EngineFixture.h"

namespace od::test {

// The player vehicle as the garage templates build it, floating with gravity off so that only
// what a test applies moves it: a body, a controller, the three effect children in the order
// the game finds them by (finish, nitro, pad boost), a solid shell and a trigger volume tagged
// "Player". Scenes get it from Build; the stored settings live in memory.
class WorldFixture : public EngineFixture {
protected:
    static constexpr float kMass = 1000;  // kg

    struct Car {
        SceneObject* object = nullptr;
        RigidBody* body = nullptr;
        VehicleController* controller = nullptr;
        SceneObject* nitroEffect = nullptr;  // child 1
        SceneObject* padEffect = nullptr;    // child 2
        Collider* trigger = nullptr;         // on a child, as on the garage cars
    };

    WorldFixture() {
        RegisterEverything();
        SettingsStore::SetCurrent(store_.get());
        engine::AudioMixer::Global().Reset();
        VehicleSceneRegistry::Clear();
        VehicleCamera::instance.reset();
        TouchControls::nos = false;
        TouchControls::ReleaseScriptedHolds();
        checkp::ns_pick = false;
    }
    ~WorldFixture() override {
        TouchControls::ReleaseScriptedHolds();
        TouchControls::nos = false;
        checkp::ns_pick = false;
        SettingsStore::SetCurrent(nullptr);
    }

    // A scene with the car (and whatever `extra` adds), loaded and run for one frame.
    void Build(std::function<void(SceneSketch&)> extra = nullptr) {
        Scene("world", [this, extra](SceneSketch& s) {
            car = MakeCar(s);
            if (extra) extra(s);
        });
        Load("world");
        Frame();
    }

    static Car MakeCar(SceneSketch& s) {
        Car c;
        c.object = &s.Object("Car");
        c.object->setTag("Player");
        c.object->transform().setLocalPosition({0, 5, 0});
        c.body = &s.Add<RigidBody>(*c.object);
        c.body->mass = kMass;
        c.body->useGravity = false;
        c.controller = &s.Add<VehicleController>(*c.object);
        s.Object("FinishEffect", c.object, false);
        c.nitroEffect = &s.Object("NitroEffect", c.object, false);
        c.padEffect = &s.Object("PadBoostEffect", c.object, false);
        SceneObject& shell = s.Object("Body", c.object);
        shell.setTag("Player");
        s.Add<BoxCollider>(shell).size = {1.7f, 0.6f, 3.9f};
        SceneObject& trigger = s.Object("Trigger", c.object);
        trigger.setTag("Player");
        auto& volume = s.Add<BoxCollider>(trigger);
        volume.isTrigger = true;
        volume.size = {1.9f, 1.3f, 4.1f};
        c.trigger = &volume;
        return c;
    }

    // Frames for `seconds` of game time at the fixture's frame rate.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    // m/s along the car's own forward axis.
    float ForwardSpeed() const {
        return Vector3::Dot(car.body->velocity(), car.object->transform().forward());
    }

    Car car;

private:
    std::unique_ptr<SettingsStore> store_ = SettingsStore::CreateInMemory();
};

}  // namespace od::test
