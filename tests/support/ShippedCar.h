#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Register.h"
#include "engine/fx/Register.h"
#include "engine/host/Engine.h"
#include "engine/loader/SceneLibrary.h"
#include "engine/mesh/Register.h"
#include "engine/physics/Register.h"
#include "engine/scene/RegisterScene.h"
#include "engine/vehicle/Register.h"
#include "platform/BoxCollider.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"
#include "support/SceneSketch.h"

namespace od::test {

// The engine's components a car template is made of, for tests that build cars without the
// game's own components. Registers once.
inline void RegisterCarParts() {
    static const bool done = [] {
        Registry& r = Registry::Global();
        engine::RegisterSceneComponents(r);
        engine::RegisterPhysicsComponents(r);
        engine::RegisterMeshComponents(r);
        engine::RegisterFxComponents(r);
        engine::RegisterVehicleComponents(r);
        engine::RegisterAudioComponents(r);
        return true;
    }();
    (void)done;
}

// The game's own content folder, opened once. Register the components its templates use first.
inline engine::SceneLibrary& ShippedContent() {
    static const std::unique_ptr<engine::SceneLibrary> library = [] {
        // The templates name the clips their sources play.
        engine::ClipLibrary::Global().LoadFolder(OD_SOURCE_DIR "/assets/clips");
        engine::LoadError error;
        auto opened = engine::SceneLibrary::Open(
            engine::AssetFiles::Folder(std::filesystem::path(OD_SOURCE_DIR) / "assets"), &error);
        EXPECT_TRUE(opened) << error.message();
        return opened;
    }();
    return *library;
}

// One car of the content folder's templates on long flat ground (top face y = 0) with whatever
// `extra` adds, stepped 50 times a second.
class ShippedCar {
public:
    static constexpr double kStep = 0.02;  // s

    ShippedCar(std::string_view name, Vector3 at, std::function<void(SceneSketch&)> extra = nullptr)
        : engine_(
              [this, name = std::string(name), at, extra](std::string_view, engine::World& w,
                                                          int slot) {
                  SceneSketch s(w);
                  SceneObject& ground = s.Object("ground");
                  ground.transform().setLocalPosition({0, -0.5f, 0});
                  s.Add<BoxCollider>(ground).size = {4000, 1, 4000};
                  if (extra) extra(s);
                  s.Attach(slot);
                  engine::LoadError error;
                  SceneObject* root = ShippedContent().templates().BuildDetached(name, w, &error);
                  if (!root) return error.message();
                  root->transform().setLocalPosition(at);
                  w.AttachRoots({root}, slot);
                  car_ = root->GetComponent<VehicleController>();
                  return std::string();
              },
              [](std::string_view) { return true; }) {
        VehicleSceneRegistry::Clear();
        EXPECT_EQ(engine_.scenes().LoadNow("car"), "");
    }

    VehicleController& car() { return *car_; }
    // Runs `seconds`, calling `before` ahead of every step.
    void Run(double seconds, const std::function<void()>& before = nullptr) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) {
            if (before) before();
            engine_.RunFrame(t_ += kStep);
        }
    }

private:
    VehicleController* car_ = nullptr;
    engine::Engine engine_;
    double t_ = 0;
};

}  // namespace od::test
