#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StoreJournal.h"
#include "ads/AdManager.h"
#include "boot/Boot.h"
#include "engine/app/ScreenState.h"
#include "engine/audio/AudioMixer.h"
#include "engine/store/SettingsStore.h"
#include "levelmode/HudCameraScript.h"
#include "levelmode/LookAtCheckPoint.h"
#include "levelmode/checkp.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Objects.h"
#include "platform/ParticleSystem.h"
#include "platform/RigidBody.h"
#include "platform/Text.h"
#include "platform/TouchControls.h"
#include "platform/VehicleController.h"
#include "progress/ProgressKeys.h"
#include "support/EngineFixture.h"
#include "world/GetPoints.h"
#include "world/ballonmovement.h"

namespace od::test {

// "GamePlay" in miniature, wired as the shipped scene is: the run controller with its HUD, two
// hidden cars at a free-roam start, each carrying the course triggers, the checkpoint chain and
// the prop scoring, a spawn point per level, and a hidden course per level whose first
// checkpoint alone is shown. "Game Over" and "Main Menu" are empty scenes, so loads show.
// Trigger entries are delivered by hand, as the physics step would deliver them.
class RunFixture : public EngineFixture {
protected:
    struct Layout {
        int checkpoints;
        float levelTime;  // s
    };
    struct Car {
        SceneObject* object = nullptr;
        VehicleController* controller = nullptr;
        RigidBody* body = nullptr;
        checkp* triggers = nullptr;
        LookAtCheckPoint* chain = nullptr;
        GetPoints* points = nullptr;
        SceneObject* finishEffect = nullptr;  // first child
    };
    struct Course {
        SceneObject* container = nullptr;
        std::vector<SceneObject*> checkpoints;
        SceneObject* end = nullptr;  // the end point, a "Finish" volume
    };
    struct Parts {
        HudCameraScript* run = nullptr;
        SceneObject *controls = nullptr, *counter = nullptr, *info = nullptr, *pauseMenu = nullptr,
                    *loading = nullptr, *start = nullptr, *env2 = nullptr, *timebg = nullptr,
                    *coinbg = nullptr, *nosbtn = nullptr, *spawnContainer = nullptr;
        Text *goText = nullptr, *clock = nullptr, *score = nullptr;
        std::vector<Car> cars;
        std::vector<SceneObject*> spawns;  // the pose child of each level's spawn point
        std::vector<Course> courses;
        SceneObject *coinEffect = nullptr, *nitroEffect = nullptr;
        std::vector<SceneObject*> ballEffects;
        std::vector<SceneObject*> balloons;
        ParticleSystem* flame = nullptr;  // on car 1
        AudioSource* checkpointSound = nullptr;
    };

    static constexpr Vector3 kFreeRoamStart{40, 0, -20};  // m, where the scene leaves the cars

    RunFixture() {
        RegisterEverything();
        SettingsStore::SetCurrent(store_.get());
        engine::ScreenState::Global().Reset();
        engine::AudioMixer::Global().Reset();
        HudCameraScript::instance.reset();
        ballonmovement::instance.reset();
        GetPoints::instance.reset();
        AdManager::_instance.reset();
        checkp::ns_pick = false;
        TouchControls::nos = false;
        StoreWrites().clear();
        Scene("GamePlay", [this](SceneSketch& s) { Build(s); });
        Scene("Game Over", [](SceneSketch& s) { s.Object("GameOverRoot"); });
        Scene("Main Menu", [](SceneSketch& s) { s.Object("MainMenuRoot"); });
    }
    ~RunFixture() override {
        TouchControls::nos = false;
        checkp::ns_pick = false;
        SettingsStore::SetCurrent(nullptr);
    }

    // The hand-over keys of the front end, then the scene and its first frame. Everything noted,
    // logged, played and written on the way is forgotten.
    void Visit(int level, int vehicle = 1, int mode = 1, bool firstVisit = false) {
        ProgressKeys::Vehicle.Set(vehicle);
        ProgressKeys::modeSelect.Set(mode);
        ProgressKeys::Level.Set(level);
        ProgressKeys::info.Set(firstVisit ? 0 : 1);
        Load("GamePlay");
        Frame();
        Forget();
    }
    static void Forget() {
        engine::LogSink::Global().Clear();
        engine::AudioMixer::Global().ClearLog();
        StoreWrites().clear();
    }

    // A button press, run where button handlers run, in the next frame.
    template <class F>
    void Press(F handler) {
        DuringUi(handler);
        Frame();
    }
    // Frames for `seconds` of real time (game time too while the time scale is 1).
    void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    // The ad sequence that `handler`, pressed as a button, asks for; -1 when it asks for none.
    // The manager holds empty sequences: a request is accepted and remembered, and shows nothing.
    template <class F>
    int AdAskedBy(F handler) {
        AdManager* ads = AdManager::_instance.get();
        if (ads) ads->currentSeqNum = -1;
        Press(handler);
        ads = AdManager::_instance.get();
        return ads ? ads->currentSeqNum : -1;
    }

    // A volume of the running scene: a trigger box with that tag (and name).
    Collider& Volume(const std::string& tag, const std::string& name = "Volume") {
        SceneObject* o = CreateObject(name);
        o->setTag(tag);
        auto* box = static_cast<BoxCollider*>(o->AddComponent(std::make_unique<BoxCollider>()));
        box->isTrigger = true;
        return *box;
    }
    // The player vehicle enters `volume`: every component on it hears of it, as from the
    // physics step; the receivers are fixed before the first one hears.
    void Enter(Collider& volume) {
        std::vector<Component*> receivers;
        for (const auto& c : Player().object->components())
            receivers.push_back(c.get());
        for (Component* c : receivers)
            if (c->gameObject().activeInHierarchy()) c->OnTriggerEntered(volume);
    }
    void Enter(SceneObject& volume) { Enter(*volume.GetComponent<Collider>()); }

    static bool Shown(const SceneObject* o) { return o->activeInHierarchy(); }

    Car& Player() { return parts.cars[static_cast<std::size_t>(ProgressKeys::Vehicle.Get() - 1)]; }

    std::string scene() { return engine().scenes().activeSceneName(); }
    static int LogCount(const std::string& line) {
        const auto& lines = engine::LogSink::Global().lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    static int SoundCount(const std::string& clip) {
        return static_cast<int>(engine::AudioMixer::Global().EventsOf(clip).size());
    }
    // The result keys written since the last Forget, in order.
    static std::vector<std::string> ResultWrites() {
        std::vector<std::string> out;
        for (const auto& w : StoreWrites()) {
            if (w.rfind("Earning=", 0) == 0 || w.rfind("Time=", 0) == 0 ||
                w.rfind("GameOver=", 0) == 0)
                out.push_back(w);
        }
        return out;
    }

    Parts parts;
    int builds = 0;                                   // loads of "GamePlay"
    std::vector<Layout> layouts{{3, 0}, {2, 12.5f}};  // level n at n - 1

private:
    void Build(SceneSketch& s) {
        Parts& p = parts;
        p = {};
        ++builds;
        // A reload finds the first manager kept, and this copy removes itself.
        AdManager& ads = s.Add<AdManager>(s.Object("AdManager"));
        ads.adSequences.resize(4);

        SceneObject& hud = s.Object("HudCamera");
        s.Add<AudioSource>(hud).playOnAwake = false;
        HudCameraScript& run = s.Add<HudCameraScript>(hud);
        run.click = {"click", 0.1f};
        run.co = {"tick", 0.1f};
        p.run = &run;

        auto label = [&](const std::string& name, const std::string& text) {
            Text& t = s.Add<Text>(s.Object(name));
            t.text = text;
            return &t;
        };
        p.controls = &s.Object("Controls");
        p.counter = &s.Object("Counter", nullptr, false);
        p.goText = label("GoText", "3");
        p.goText->gameObject().SetActive(false);
        p.info = &s.Object("Info", nullptr, false);
        p.pauseMenu = &s.Object("PauseMenu", nullptr, false);
        p.loading = &s.Object("Loading", nullptr, false);
        p.start = &s.Object("Start", nullptr, false);
        p.env2 = &s.Object("Env2", nullptr, false);
        p.timebg = &s.Object("TimeBg");
        p.coinbg = &s.Object("CoinBg");
        p.nosbtn = &s.Object("NosBtn", nullptr, false);
        p.clock = label("Clock", "layout");
        p.score = label("Score", "0");
        run.controls = p.controls;
        run.counter = p.counter;
        run.GoText = p.goText;
        run.info = p.info;
        run.pauseMenu = p.pauseMenu;
        run.Loading = p.loading;
        run.start = p.start;
        run.env2 = p.env2;
        run.timebg = p.timebg;
        run.coinbg = p.coinbg;
        run.nosbtn = p.nosbtn;
        run.timeRemaning = p.clock;
        run.scoreshow = p.score;

        p.coinEffect = &s.Object("CoinEffect", nullptr, false);
        p.nitroEffect = &s.Object("NitroPickupEffect", nullptr, false);
        for (int i = 0; i < 3; ++i)
            p.ballEffects.push_back(&s.Object("BallEffect" + std::to_string(i), nullptr, false));
        SceneObject& balloonRoot = s.Object("Balloons");
        ballonmovement& balloons = s.Add<ballonmovement>(balloonRoot);
        for (int i = 0; i < 5; ++i) {
            p.balloons.push_back(&s.Object("Balloon" + std::to_string(i), &balloonRoot, false));
            balloons.ballons.push_back(p.balloons.back());
        }
        SceneObject& sound = s.Object("CheckpointSound");
        p.checkpointSound = &s.Add<AudioSource>(sound);
        p.checkpointSound->playOnAwake = false;
        p.checkpointSound->clip = {"checkpoint", 0.3f};

        for (int n = 1; n <= 2; ++n) {
            Car car;
            car.object = &s.Object("Car" + std::to_string(n), nullptr, false);
            car.object->transform().setLocalPosition(kFreeRoamStart);
            car.body = &s.Add<RigidBody>(*car.object);
            car.body->isKinematic = true;  // the course triggers make it dynamic
            s.Add<BoxCollider>(*car.object).size = {1.8f, 1.2f, 4};
            car.controller = &s.Add<VehicleController>(*car.object, false);
            car.triggers = &s.Add<checkp>(*car.object);
            car.chain = &s.Add<LookAtCheckPoint>(*car.object);
            car.points = &s.Add<GetPoints>(*car.object);
            car.finishEffect = &s.Object("FinishEffect", car.object, false);
            s.Object("NitroEffect", car.object, false);
            s.Object("PadEffect", car.object, false);
            car.triggers->checkpoint = p.checkpointSound;
            car.triggers->coinpartcle = p.coinEffect;
            car.triggers->noshit = p.nitroEffect;
            for (SceneObject* e : p.ballEffects)
                car.triggers->particls.push_back(e);
            if (n == 1) {
                SceneObject& flame = s.Object("Flame", car.object);
                p.flame = &s.Add<ParticleSystem>(flame);
                p.flame->playOnAwake = false;
                car.triggers->system = p.flame;
            }
            run.Cars.push_back(car.object);
            p.cars.push_back(car);
        }

        p.spawnContainer = &s.Object("SpawnPoints");
        run.loaderspawnobj = p.spawnContainer;
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const auto n = static_cast<float>(i + 1);
            SceneObject& spawn = s.Object("Spawn" + std::to_string(i + 1), p.spawnContainer);
            spawn.transform().setLocalPosition({100 * n, 0, 0});
            SceneObject& pose = s.Object("Pose", &spawn);
            pose.transform().setLocalPosition({0, 0.5f, -10 * n});  // short of the course
            pose.transform().setLocalRotation(Quaternion::Euler(0, 90 * n, 0));
            p.spawns.push_back(&pose);
        }

        for (std::size_t i = 0; i < layouts.size(); ++i) {
            Course course;
            const std::string level = std::to_string(i + 1);
            course.container = &s.Object("Course" + level, nullptr, false);
            LevelInfo info;
            info.levelno = "Level " + level;
            info.levelTime = layouts[i].levelTime;
            // Gates across a straight road along +z, 20 m apart, the end point last.
            course.container->transform().setLocalPosition({100 * static_cast<float>(i + 1), 0, 0});
            float along = 0;
            auto volume = [&](const std::string& name, const std::string& tag, bool shown) {
                SceneObject& o = s.Object(name, course.container, shown);
                o.setTag(tag);
                o.transform().setLocalPosition({0, 0, along += 20});
                BoxCollider& gate = s.Add<BoxCollider>(o);
                gate.isTrigger = true;
                gate.size = {10, 4, 2};
                return &o;
            };
            for (int k = 0; k < layouts[i].checkpoints; ++k) {
                course.checkpoints.push_back(
                    volume("CP" + level + "." + std::to_string(k + 1), "CheckPoint", k == 0));
                info.checkPoints.push_back(&course.checkpoints.back()->transform());
            }
            course.end = volume("End" + level, "Finish", false);
            info.EndPoint = &course.end->transform();
            run.levels.push_back(info);
            p.courses.push_back(course);
        }
    }

    std::unique_ptr<SettingsStore> store_ = SettingsStore::CreateInMemory();
};

}  // namespace od::test
