/*
 * Plays FreeModeGameManager in a small hand-built scene and checks vehicle choice, camera views,
 * reset, pause, skip, restart, the exits and the settings toggle. The fixture installs an
 * in-memory settings store and clears the global state before it describes the scenes. Open stores
 * a vehicle number and then loads the scene, whose builder refills the fixture's pointers. Press
 * runs a button handler and one frame, after which the tests read the scene objects, the stored
 * ProgressKeys, the time scale and the sounds.
 */
#include "freemode/FreeModeGameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "boot/Boot.h"
#include "engine/app/ScreenState.h"
#include "engine/audio/AudioMixer.h"
#include "engine/store/SettingsStore.h"
#include "platform/AudioSource.h"
#include "platform/Time.h"
#include "platform/Toggle.h"
#include "progress/ProgressKeys.h"
#include "support/EngineFixture.h"
#include "world/SmoothFollowCSharp.h"

namespace od::test {
namespace {

// "FreeMode" in miniature, wired as the shipped scene is: six hidden vehicles, the start
// point, the outside camera with its follower, the dashboard view's three objects, the pause
// panel, the loading panel and the settings toggle. "Game Over" and "Main Menu" are empty
// scenes, so loads show.
class FreeModeGameManagerTest : public EngineFixture {
protected:
    static constexpr Vector3 kStart{5, 1, 7};  // m
    static constexpr float kStartYaw = 30;     // degrees

    // The screen state, the mixer and the two instance pointers are global and outlive a test, so
    // they are cleared here before anything is loaded. The scenes are only described at this
    // point; BuildScene runs when "FreeMode" is loaded.
    FreeModeGameManagerTest() {
        RegisterEverything();
        SettingsStore::SetCurrent(store_.get());
        engine::ScreenState::Global().Reset();
        engine::AudioMixer::Global().Reset();
        FreeModeGameManager::instance.reset();
        SmoothFollowCSharp::instance.reset();
        Scene("FreeMode", [this](SceneSketch& s) { BuildScene(s); });
        Scene("Game Over", [](SceneSketch& s) { s.Object("GameOverRoot"); });
        Scene("Main Menu", [](SceneSketch& s) { s.Object("MainMenuRoot"); });
    }
    // The current store is a raw pointer into store_, which is destroyed after this body, so it is
    // taken out of use first.
    ~FreeModeGameManagerTest() override { SettingsStore::SetCurrent(nullptr); }

    // The number has to be stored before the load, because the start-up picks the vehicle from it.
    // The frame afterwards lets the start-up take effect before a test looks.
    void Open(int vehicle) {
        ProgressKeys::Vehicle.Set(vehicle);
        Load("FreeMode");
        Frame();
    }
    // Returns after one full frame, so the direct effects of the handler can be checked at once. A
    // scene load that the handler asks for shows only after a further Frame.
    template <class F>
    void Press(F handler) {
        DuringUi(handler);
        Frame();
    }
    // Rounds to the nearest whole frame, as the cast alone would cut off the fraction. At 64
    // frames a second, 1.9 s is 121.6 frames and becomes 122.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    std::string scene() { return engine().scenes().activeSceneName(); }
    static int Clicks() {
        return static_cast<int>(engine::AudioMixer::Global().EventsOf("click").size());
    }
    static bool Shown(const SceneObject* o) { return o->activeSelf(); }

    FreeModeGameManager* manager = nullptr;
    SmoothFollowCSharp* follow = nullptr;
    std::vector<SceneObject*> cars;
    SceneObject *outside = nullptr, *dash = nullptr, *green = nullptr, *black = nullptr,
                *pause = nullptr, *loading = nullptr;
    Toggle* toggle = nullptr;
    // Counts how often "FreeMode" was built. A restart loads a scene of the same name, so the name
    // alone could not show that it happened.
    int builds = 0;

private:
    void BuildScene(SceneSketch& s) {
        ++builds;
        // The builder runs again on a reload. Without this, cars would grow to twelve entries and
        // the first six would point into the scene that was replaced.
        cars.clear();
        SceneObject& root = s.Object("FreeModeGameManager");
        s.Add<AudioSource>(root).playOnAwake = false;
        manager = &s.Add<FreeModeGameManager>(root);
        manager->click = {"click", 0.1f};
        outside = &s.Object("OutsideCamera");
        follow = &s.Add<SmoothFollowCSharp>(*outside);
        for (int n = 1; n <= 6; ++n) {
            SceneObject& car = s.Object("Car" + std::to_string(n), nullptr, false);
            // Parked at x = -40 to -240, well away from the start point, so a car found at kStart
            // must have been moved there.
            car.transform().setLocalPosition({-40.0f * static_cast<float>(n), 0.5f, 0});
            cars.push_back(&car);
            // The three lists take the cars in the same order, so vehicle number n is entry n - 1
            // in each of them.
            manager->BicycleList.emplace_back(&car);
            manager->vehicles.emplace_back(&car.transform());
            follow->vehicles.emplace_back(&car.transform());
        }
        SceneObject& start = s.Object("LevelStart");
        start.transform().setLocalPosition(kStart);
        start.transform().setLocalRotation(Quaternion::Euler(0, kStartYaw, 0));
        manager->levelstart = &start.transform();
        manager->OutSideCamera = outside;
        manager->maincamea = outside;
        dash = &s.Object("DashCamera");  // shown in the file: the start-up hides it
        green = &s.Object("GreenDash");
        black = &s.Object("BlackDash");
        manager->cameradash = dash;
        manager->greencam = green;
        manager->blackcam = black;
        pause = &s.Object("PauseMenu", nullptr, false);
        loading = &s.Object("Loading", nullptr, false);
        manager->pauseMenu = pause;
        manager->Loading = loading;
        toggle = &s.Add<Toggle>(s.Object("SettingToggle"));
        manager->settingtoggle = toggle;
    }

    // Created before the constructor body runs, which passes the raw pointer on to SettingsStore.
    std::unique_ptr<SettingsStore> store_ = SettingsStore::CreateInMemory();
};

TEST_F(FreeModeGameManagerTest, TheChosenVehicleStandsAtTheStartPointAndIsFollowed) {
    Open(3);
    // Vehicle numbers count from 1 and cars from 0, so vehicle 3 is cars[2]; the other five must
    // stay hidden.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(Shown(cars[static_cast<std::size_t>(n - 1)]), n == 3) << "car " << n;
    const Transform& car = cars[2]->transform();
    EXPECT_EQ(manager->Loader.get(), cars[2]);
    EXPECT_EQ(manager->target.get(), &car);
    EXPECT_EQ(car.position(), kStart);
    EXPECT_NEAR(car.eulerAngles().y, kStartYaw, 1e-3f);
    EXPECT_EQ(follow->target.get(), &car);
    EXPECT_EQ(manager->smoothFollowScript.get(), follow);
    EXPECT_EQ(manager->transform().position(), kStart);  // it follows the vehicle every frame
    EXPECT_TRUE(engine::ScreenState::Global().keepsDisplayOn());
}

TEST_F(FreeModeGameManagerTest, TheCameraButtonCyclesNearOutsideDashboardAndFarOutside) {
    Open(1);
    // The start-up made the first switch: the far outside view, with one click.
    EXPECT_EQ(Clicks(), 1);
    struct Step {
        const char* view;
        bool outsideShown;
        float distance, height;  // m
        // The value of cameraPosition after the switch, which names the view the next press will
        // bring, not the one on screen: 2 is near outside, 3 the dashboard and 1 far outside. The
        // start-up shows the far view and leaves 2, and the third press uses up the 1 and leaves 2
        // again.
        int next;
    };
    const Step steps[] = {
        {"start-up: far outside", true, 8.18f, 4.62f, 2},
        {"near outside", true, 5.2f, 5.82f, 3},
        {"dashboard", false, 5.2f, 5.82f, 1},  // the follower keeps its setting
        {"far outside again", true, 8.18f, 4.62f, 2},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& st = steps[i];
        SCOPED_TRACE(st.view);
        // The first row is the state Open left behind, so it gets no press. Its click came from
        // the start-up, which is why row i expects i + 1 clicks.
        if (i > 0) Press([this] { manager->switchCameraFunction(); });
        EXPECT_EQ(Shown(outside), st.outsideShown);
        for (SceneObject* o : {dash, green, black})
            EXPECT_EQ(Shown(o), !st.outsideShown);
        EXPECT_EQ(follow->distance, st.distance);
        EXPECT_EQ(follow->height, st.height);
        EXPECT_EQ(manager->cameraPosition, st.next);
        EXPECT_EQ(Clicks(), static_cast<int>(i) + 1);
    }
}

TEST_F(FreeModeGameManagerTest, ResetLiftsTheVehicleThreeMetresOncePerFrame) {
    Open(2);
    Transform& car = cars[1]->transform();
    const Quaternion turned = car.rotation();
    // Both calls measure from the manager's own position, still at y = 1, so the car ends at 4 and
    // not at 7. The frame in Press then brings the manager up to the car, and the next reset goes
    // from 4 to 7.
    Press([this] {
        manager->ResetCar1();
        manager->ResetCar1();  // the manager has not followed yet: the same 3 m
    });
    EXPECT_EQ(car.position(), kStart + Vector3(0, 3, 0));
    EXPECT_EQ(car.rotation(), turned);
    Press([this] { manager->ResetCar1(); });
    EXPECT_EQ(car.position(), kStart + Vector3(0, 6, 0));
}

TEST_F(FreeModeGameManagerTest, SkippingStoresLevelSkippedAndShowsTheResults) {
    Open(1);
    ProgressKeys::Earning.Set(150);
    ProgressKeys::Time.Set(42);
    Press([this] { manager->skipLevelButtonClick(); });
    EXPECT_EQ(Time::timeScale(), 0);
    Press([this] { manager->skipLevelyesButton(); });
    // The dialog stopped time through a global scale, so leaving by "yes" has to set it back or
    // the next scene would start frozen.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(ProgressKeys::GameOver.Get(), "LevelSkipped");
    EXPECT_EQ(ProgressKeys::Earning.Get(), 150);  // what the previous run left
    EXPECT_EQ(ProgressKeys::Time.Get(), 42);
    // The press only asked for the load; this frame carries it out.
    Frame();
    EXPECT_EQ(scene(), "Game Over");
}

TEST_F(FreeModeGameManagerTest, NoOnTheSkipDialogResumes) {
    Open(1);
    // Pausing first gives "No" more to undo than the stopped time: the pause panel and the isPause
    // flag must go back as well.
    Press([this] { manager->PauseButton(); });
    EXPECT_TRUE(manager->isPause);
    EXPECT_TRUE(Shown(pause));
    Press([this] { manager->skipLevelButtonClick(); });
    Press([this] { manager->skipLevelNoButton(); });
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(pause));
    EXPECT_FALSE(manager->isPause);
}

TEST_F(FreeModeGameManagerTest, RestartWhilePausedStillWaitsTwoSeconds) {
    Open(1);
    Press([this] { manager->PauseButton(); });
    Run(1);  // paused: no game time passes
    Press([this] { manager->restart(); });
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Shown(loading));
    // The two seconds count from the restart, not from the pause. With the frame in Press, 123 of
    // the 128 frames have passed here, and the 13 frames of the next Run go past the end.
    Run(1.9);
    EXPECT_EQ(builds, 1);
    Run(0.2);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(scene(), "FreeMode");
}

TEST_F(FreeModeGameManagerTest, TheOtherExitsStoreTheirResults) {
    struct Row {
        const char* what;
        void (FreeModeGameManager::*exit)();
        const char* scene;
        int earning, time;  // what the keys hold afterwards (7: as they were)
        const char* result;
    };
    const Row rows[] = {
        {"menu", &FreeModeGameManager::Menu, "Main Menu", 7, 7, "before"},
        {"completed", &FreeModeGameManager::LevelComplete, "Game Over", 150, 7, "LevelComplete"},
        {"time over", &FreeModeGameManager::TimeOver, "Game Over", 0, 0, "TimeUp"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Open(1);
        // Set after Open, so anything the start-up wrote is replaced and what the keys hold at the
        // end is the work of the exit alone.
        ProgressKeys::Earning.Set(7);
        ProgressKeys::Time.Set(7);
        ProgressKeys::GameOver.Set("before");
        FreeModeGameManager* m = manager;
        const auto exit = r.exit;
        Press([m, exit] { (m->*exit)(); });
        Frame();
        EXPECT_EQ(scene(), r.scene);
        EXPECT_EQ(ProgressKeys::Earning.Get(), r.earning);
        EXPECT_EQ(ProgressKeys::Time.Get(), r.time);
        EXPECT_EQ(ProgressKeys::GameOver.Get(), r.result);
    }
}

TEST_F(FreeModeGameManagerTest, TheSettingsToggleIsStoredUnderControl) {
    Open(1);
    for (bool on : {false, true}) {
        // Changes the toggle without raising its change event, so the direct call below is what
        // stores the value.
        toggle->SetIsOnWithoutNotify(on);
        manager->SettingTootgle();
        EXPECT_EQ(ProgressKeys::Control.Get(), on ? 1 : 0);
    }
}

TEST_F(FreeModeGameManagerTest, AVehicleNumberOutsideTheListIsTakenAsTheNearest) {
    // Vehicle 0 would give index -1, so it is raised to 1, the nearest number in the list, and the
    // change is logged. The camera follower must aim at that same car.
    Open(0);  // nothing stored yet
    EXPECT_TRUE(Shown(cars[0]));
    EXPECT_EQ(follow->target.get(), &cars[0]->transform());
    EXPECT_TRUE(Logged("Vehicle 0 is outside 1..6: using 1"));
}

}  // namespace
}  // namespace od::test
