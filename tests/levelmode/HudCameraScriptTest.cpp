#include "levelmode/HudCameraScript.h"

#include <gmock/gmock.h>

#include <cmath>

#include "RunFixture.h"
#include "platform/Audio.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;

class HudCameraScriptTest : public RunFixture {
protected:
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4);
        EXPECT_NEAR(a.y, b.y, 1e-4);
        EXPECT_NEAR(a.z, b.z, 1e-4);
    }
};

// ---- First visit and countdown --------------------------------------------------------------

TEST_F(HudCameraScriptTest, FirstVisitCountsDownInRealTimeAlsoWhilePaused) {
    struct Step {
        int frames;  // after the info button, at 64 frames per second of real time
        const char* label;
        bool labelShown;
        bool controls;
        int ticks;
    };
    const Step steps[] = {
        {63, "3", true, false, 0},  // the scene text stays for the first second
        {64, "2", true, false, 1},  // 1 s
        {127, "2", true, false, 1},
        {128, "1", true, false, 2},   // 2 s
        {192, "GO", true, false, 3},  // 3 s
        {255, "GO", true, false, 3},
        {256, "GO", false, true, 3},  // 4 s: the panel goes, the controls come
    };
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused right after the button" : "not paused");
        Visit(1, 1, 1, /*firstVisit=*/true);
        EXPECT_TRUE(Shown(parts.info));
        // The countdown waits for the panel's button, so it does not cover the panel's text.
        EXPECT_FALSE(Shown(parts.counter));
        EXPECT_FALSE(Shown(&parts.goText->gameObject()));
        EXPECT_FALSE(Shown(parts.controls));
        EXPECT_EQ(ProgressKeys::info.Get(), 1);

        Press([&] { parts.run->OnclickInfo(); });
        int done = 0;
        EXPECT_FALSE(Shown(parts.info));
        EXPECT_TRUE(Shown(parts.counter));
        EXPECT_TRUE(Shown(&parts.goText->gameObject()));
        EXPECT_EQ(SoundCount("click"), 1);
        if (paused) {
            Press([&] { parts.run->pauseFunction(); });
            ++done;
        }
        for (const Step& s : steps) {
            Frames(s.frames - done);
            done = s.frames;
            EXPECT_EQ(parts.goText->text, s.label) << "frame " << s.frames;
            EXPECT_EQ(Shown(&parts.goText->gameObject()), s.labelShown) << "frame " << s.frames;
            EXPECT_EQ(Shown(parts.counter), s.labelShown) << "frame " << s.frames;
            EXPECT_EQ(Shown(parts.controls), s.controls) << "frame " << s.frames;
            EXPECT_EQ(SoundCount("tick"), s.ticks) << "frame " << s.frames;
        }
        // Over a pause the controls come up on top of the pause menu.
        EXPECT_EQ(Shown(parts.pauseMenu), paused);
        if (paused) Press([&] { parts.run->resumeFunction(); });
    }
}

TEST_F(HudCameraScriptTest, LaterVisitsHaveNoPanelAndDriveAtOnce) {
    for (int mode : {1, 2}) {
        Visit(1, 1, mode);  // "info" is 1 from an earlier visit
        EXPECT_FALSE(Shown(parts.info)) << "mode " << mode;
        EXPECT_FALSE(Shown(parts.counter)) << "mode " << mode;
        EXPECT_FALSE(Shown(&parts.goText->gameObject())) << "mode " << mode;
        EXPECT_TRUE(Shown(parts.controls)) << "mode " << mode;
    }
}

// ---- The clock -----------------------------------------------------------------------------

TEST_F(HudCameraScriptTest, ClockLabelsShowSecondsThenMinutes) {
    struct Row {
        float mytime;  // s
        const char* label;
    };
    const Row rows[] = {
        {0, "0"},         // a level time of 0, at the start
        {59.9f, "59"},    // truncated, still below a minute
        {60.0f, "1:00"},  // minutes from 60 s on
        {65.4f, "1:05"},  // seconds with two digits
        {600, "10:00"},   // two-digit minutes
        {3600, "60:00"},  // no hours
    };
    Visit(1);
    Time::SetTimeScale(0);  // the label is written each frame, now without moving the clock
    Frame();
    for (const Row& r : rows) {
        parts.run->mytime = r.mytime;
        Frame();
        EXPECT_EQ(parts.clock->text, r.label) << r.mytime;
    }
}

TEST_F(HudCameraScriptTest, ClockCountsGameTimeUpFromTheLevelTime) {
    Visit(2);
    const float begun = parts.run->mytime;
    EXPECT_GE(begun, 12.5f);  // level 2's time, and the first frame
    Run(2);
    EXPECT_FLOAT_EQ(parts.run->mytime, begun + 2);
    EXPECT_EQ(parts.clock->text, "14");

    Press([&] { parts.run->pauseFunction(); });
    const float paused = parts.run->mytime;
    Run(3);
    EXPECT_FLOAT_EQ(parts.run->mytime, paused);
}

TEST_F(HudCameraScriptTest, ANegativeLevelTimeFreezesTheClockAndLeavesTheLabel) {
    layouts[0].levelTime = -5;
    Visit(1);
    Run(2);
    EXPECT_FLOAT_EQ(parts.run->mytime, -5);
    EXPECT_EQ(parts.clock->text, "layout");
}

// ---- Start of a level run and the free-roam variant -----------------------------------------

TEST_F(HudCameraScriptTest, ALevelRunPutsTheChosenCarOnItsSpawnPointAndShowsItsCourse) {
    Visit(2, 2);
    const Car& car = parts.cars[1];
    EXPECT_TRUE(Shown(car.object));
    EXPECT_FALSE(Shown(parts.cars[0].object));
    ExpectNear(car.object->transform().position(), parts.spawns[1]->transform().position());
    EXPECT_NEAR(car.object->transform().eulerAngles().y, 180, 1e-3);
    EXPECT_TRUE(car.controller->enabled());
    EXPECT_TRUE(Shown(parts.courses[1].container));
    EXPECT_FALSE(Shown(parts.courses[0].container));
    EXPECT_TRUE(Shown(parts.courses[1].checkpoints[0]));
    EXPECT_FALSE(Shown(parts.courses[1].end));
    EXPECT_TRUE(Shown(parts.start));
    EXPECT_FALSE(Shown(parts.env2));
    EXPECT_EQ(parts.run->Loader.get(), car.object);
    EXPECT_EQ(parts.run->target.get(), &car.object->transform());
    EXPECT_EQ(parts.run->levelpref, 2);
    EXPECT_EQ(parts.run->Spawnpoints.size(), 2u);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
    EXPECT_FALSE(Audio::IsPaused());
    // The controller's own object follows the car, position only.
    ExpectNear(parts.run->transform().position(), car.object->transform().position());
}

TEST_F(HudCameraScriptTest, ChoicesOutsideTheScenesTablesTakeTheNearestAndSaySo) {
    struct Row {
        int vehicle, level;
        int car, course;  // 1-based, as taken
        const char* said;
    };
    const Row rows[] = {
        {0, 1, 1, 1, "Vehicle 0 is outside 1..2: using 1"},  // "Vehicle" absent
        {7, 1, 2, 1, "Vehicle 7 is outside 1..2: using 2"},
        {1, 0, 1, 1, "Level 0 is outside 1..2: using 1"},  // "Level" absent
        {1, 11, 1, 2, "Level 11 is outside 1..2: using 2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.said);
        ProgressKeys::Vehicle.Set(r.vehicle);
        ProgressKeys::modeSelect.Set(1);
        ProgressKeys::Level.Set(r.level);
        ProgressKeys::info.Set(1);
        Load("GamePlay");  // the run is set up as the controller is created
        EXPECT_EQ(LogCount(r.said), 1);
        const Car& car = parts.cars[static_cast<std::size_t>(r.car - 1)];
        EXPECT_TRUE(Shown(car.object));
        ExpectNear(car.object->transform().position(),
                   parts.spawns[static_cast<std::size_t>(r.course - 1)]->transform().position());
        EXPECT_TRUE(Shown(parts.courses[static_cast<std::size_t>(r.course - 1)].container));
        Frame();
        EXPECT_EQ(LogCount(r.said), 1);
        engine::LogSink::Global().Clear();
    }
}

TEST_F(HudCameraScriptTest, FreeRoamShowsTheSecondEnvironmentAndRunsNoClock) {
    Visit(0, 2, 2);
    const Car& car = parts.cars[1];
    EXPECT_TRUE(Shown(car.object));
    ExpectNear(car.object->transform().position(), kFreeRoamStart);  // no spawn point
    EXPECT_TRUE(car.controller->enabled());
    EXPECT_TRUE(Shown(parts.env2));
    EXPECT_TRUE(Shown(parts.nosbtn));
    EXPECT_FALSE(Shown(parts.start));
    EXPECT_FALSE(Shown(parts.timebg));
    EXPECT_FALSE(Shown(parts.coinbg));
    EXPECT_FALSE(Shown(parts.spawnContainer));
    EXPECT_FALSE(Shown(parts.courses[0].container));
    EXPECT_FALSE(Audio::IsPaused());
    Run(2);
    EXPECT_FLOAT_EQ(parts.run->mytime, 0);
    EXPECT_EQ(parts.clock->text, "layout");
}

// ---- Score and the end of a run ------------------------------------------------------------

TEST_F(HudCameraScriptTest, TheScoreIsShownAndNeverStored) {
    Visit(1);
    for (int i = 0; i < 3; ++i)
        parts.run->scoreadd();
    EXPECT_EQ(parts.run->gscore, 30);
    EXPECT_EQ(parts.score->text, "30");
    EXPECT_TRUE(StoreWrites().empty());
}

TEST_F(HudCameraScriptTest, EveryEndStoresItsResultInOrderAndLoadsGameOverAtOnce) {
    struct Row {
        void (HudCameraScript::*end)();
        const char* name;
        std::vector<std::string> writes;
        bool hidesControls;
    };
    const Row rows[] = {
        {&HudCameraScript::LevelComplete,
         "LevelComplete",
         {"Earning=150", "Time=75", "GameOver=LevelComplete"},
         true},  // 75.9 s truncated
        {&HudCameraScript::LevelFailed,
         "LevelFailed",
         {"Earning=0", "Time=0", "GameOver=Crash"},
         true},
        {&HudCameraScript::TimeOver, "TimeOver", {"Earning=0", "Time=0", "GameOver=TimeUp"}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Visit(1);
        parts.run->mytime = 75.9f;
        // Copies, not [&]: GCC's sanitizer build checks the wrong object when a member pointer
        // is called through a captured `this`.
        HudCameraScript* run = parts.run;
        SceneObject* controls = parts.controls;
        Press([run, controls, &r] {
            (run->*r.end)();
            EXPECT_EQ(Shown(controls), !r.hidesControls);
        });
        EXPECT_EQ(StoreWrites(), r.writes);
        EXPECT_EQ(scene(), "Game Over");
    }
}

// ---- Pause menu and other buttons ----------------------------------------------------------

TEST_F(HudCameraScriptTest, PauseStopsEverythingAndResumeRestoresIt) {
    Visit(1);
    Car& car = Player();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(AdAskedBy([&] { parts.run->pauseFunction(); }), 2);  // on every press
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(Audio::IsPaused());
        EXPECT_FALSE(Shown(parts.controls));
        EXPECT_TRUE(Shown(parts.pauseMenu));
        EXPECT_FALSE(car.controller->enabled());

        EXPECT_EQ(AdAskedBy([&] { parts.run->resumeFunction(); }), -1);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(Audio::IsPaused());
        EXPECT_TRUE(Shown(parts.controls));
        EXPECT_FALSE(Shown(parts.pauseMenu));
        EXPECT_TRUE(car.controller->enabled());
    }
    EXPECT_EQ(SoundCount("click"), 4);
}

TEST_F(HudCameraScriptTest, RestartAndMenuLeaveAfterTwoSecondsOfGameTimeFromAPause) {
    struct Row {
        void (HudCameraScript::*button)();
        const char* name;
        int ad;
        const char* scene;
        int builds;  // loads of "GamePlay" by then
    };
    const Row rows[] = {
        {&HudCameraScript::restart, "restart", -1, "GamePlay", 2},  // same mode, car and level
        {&HudCameraScript::Menu, "Menu", 1, "Main Menu", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        builds = 0;
        Visit(1);
        Press([&] { parts.run->pauseFunction(); });
        HudCameraScript* run = parts.run;
        EXPECT_EQ(AdAskedBy([run, &r] { (run->*r.button)(); }), r.ad);
        EXPECT_TRUE(Shown(parts.loading));
        EXPECT_EQ(Time::timeScale(), 1);
        // The pause menu and the audio pause stay for the next scene to clear.
        EXPECT_TRUE(Shown(parts.pauseMenu));
        EXPECT_TRUE(Audio::IsPaused());
        Frames(128);  // 2 s after the press the load is asked for...
        EXPECT_EQ(scene(), "GamePlay");
        EXPECT_EQ(builds, 1);
        Frame();  // ...and carried out at the start of the next frame
        EXPECT_EQ(scene(), r.scene);
        EXPECT_EQ(builds, r.builds);
        EXPECT_EQ(ProgressKeys::Level.Get(), 1);
        Time::SetTimeScale(1);
        Audio::SetPaused(false);
    }
}

TEST_F(HudCameraScriptTest, TheSoundButtonSwitchesTheAudioPause) {
    Visit(1);
    for (bool paused : {true, false, true}) {
        Press([&] { parts.run->soundonoff(); });
        EXPECT_EQ(Audio::IsPaused(), paused);
    }
    EXPECT_EQ(SoundCount("click"), 3);
}

TEST_F(HudCameraScriptTest, ResetLiftsTheCarThreeUnitsFromWhereItWasAtTheLastFrame) {
    Visit(1);
    Transform& car = Player().object->transform();
    const Vector3 lastFrame = car.position();
    const Quaternion turned = Quaternion::Euler(0, 33, 0);
    car.setPosition(lastFrame + Vector3{5, 0, 5});  // moved since: the controller has not seen it
    car.setRotation(turned);
    parts.run->ResetCar1();
    ExpectNear(car.position(), lastFrame + Vector3{0, 3, 0});
    EXPECT_NEAR(car.eulerAngles().y, 33, 1e-3);
}

}  // namespace
}  // namespace od::test
