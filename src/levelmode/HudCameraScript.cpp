/*
 * Drives one visit to the gameplay scene, from setup to the load of the next scene. OnCreated
 * branches on the stored mode; a level run goes through LStart, which settles car, level and spawn
 * point before OnUpdate advances the clock in `mytime`. The pieces meet in `target`: this object
 * follows it, the reset moves it, and pausing switches off the controller on it. Buttons and
 * course triggers come in through the public methods, and those that must wait hand over to a
 * routine. A run ends in RunSteps::EndRun, which stores the result and loads the results scene.
 */
#include "levelmode/HudCameraScript.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "levelmode/ClockLabel.h"
#include "levelmode/GhostCar.h"
#include "levelmode/RunSteps.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/VehicleController.h"
#include "progress/ProgressKeys.h"

namespace od {

using RunSteps::PlayOnce;
using RunSteps::RequestAd;
using RunSteps::SetShown;

// Set in OnCreated by the newest controller; checkp and LookAtCheckPoint test it for null before
// each use.
Ref<HudCameraScript> HudCameraScript::instance;

namespace {

constexpr int kLevelMode = 1;
constexpr int kFreeRoam = 2;
constexpr int kCompletionEarning = 150;  // coins for a completed level, whatever the clock
constexpr double kCountdownStep = 1;     // s of real time per countdown label
// Counted in game time, so restart and Menu put the time scale back to 1 before they start the
// wait.
constexpr double kLoadWait = 2;          // s of game time between a button and its scene load
constexpr float kResetLift = 3;          // m the reset button lifts the vehicle

void SetLabel(const Ref<Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

void SetLabelShown(const Ref<Text>& label, bool shown) {
    if (label) label->gameObject().SetActive(shown);
}

}  // namespace

void HudCameraScript::OnCreated() {
    instance = this;
    SetShown(controls, false);
    // A value other than 1 or 2 takes neither branch: no car is chosen here, but the information
    // panel step below still runs.
    const int mode = ProgressKeys::modeSelect.Get();
    if (mode == kFreeRoam) {
        SceneObject* car = ChosenCar();
        target = car ? &car->transform() : nullptr;
        SetShown(env2, true);
        SetShown(start, false);
        if (car) car->SetActive(true);
        SetShown(timebg, false);
        SetShown(coinbg, false);
        SetShown(loaderspawnobj, false);
        SetShown(nosbtn, true);
        // Free roam leaves the vehicle where the scene put it, but ready to drive and heard.
        SetVehicleDrivable(true);
        Audio::SetPaused(false);
    }
    if (mode == kLevelMode) {
        SetShown(start, true);
        // Has to run before the `info` check, because LStart hides the controls that the check
        // shows to a returning player.
        LStart();
    }
    // The key is 0 until the first visit sets it to 1 below, so later visits and restarts get the
    // controls at once, without panel or countdown.
    if (ProgressKeys::info.Get() != 0) {
        SetShown(info, false);
        SetLabelShown(GoText, false);
        SetShown(counter, false);
        SetShown(controls, true);
    } else {
        // The very first visit: the controls wait for the countdown that the panel's button
        // starts. The countdown comes up with that button, so it never covers the panel's text.
        SetShown(info, true);
        SetLabelShown(GoText, false);
        SetShown(counter, false);
        ProgressKeys::info.Set(1);
    }
}

void HudCameraScript::LStart() {
    Audio::SetPaused(false);
    SetShown(controls, false);
    SceneObject* car = ChosenCar();
    target = car ? &car->transform() : nullptr;
    levelpref = ChosenLevel();
    Screen::SetSleepTimeout(Screen::NeverSleep);
    const LevelInfo* level = LevelAt(levelpref);
    // Shows the course container, not the end point itself, which LookAtCheckPoint shows after the
    // last checkpoint.
    if (level && level->EndPoint && level->EndPoint->parent())
        level->EndPoint->parent()->gameObject().SetActive(true);
    Loader = car;
    if (car) car->SetActive(true);
    if (loaderspawnobj) {
        for (Transform* child : loaderspawnobj->transform().children())
            Spawnpoints.push_back(&child->gameObject());
    }
    // Level 3 uses element 2. A level of 0 would wrap to a huge index, which the tests below
    // reject before anything is read.
    const auto i = static_cast<std::size_t>(levelpref - 1);
    if (target && levelpref >= 1 && i < Spawnpoints.size() && Spawnpoints[i] &&
        Spawnpoints[i]->transform().childCount() > 0) {
        // The pose comes from the spawn point's first child, not from the spawn point. Without
        // such a child the car stays where the scene put it.
        const Transform& spawn = *Spawnpoints[i]->transform().GetChild(0);
        target->setPosition(spawn.position());
        target->setRotation(spawn.rotation());
    }
    if (level) mytime = level->levelTime;
    SetVehicleDrivable(true);
}

void HudCameraScript::OnUpdate() {
    // Only the position is followed, not the rotation. ResetCar1 relies on this copy as the place
    // to lift the car from.
    if (target) transform().setPosition(target->position());
    if (ProgressKeys::modeSelect.Get() == kLevelMode) TimeCalcultion();
}

void HudCameraScript::TimeCalcultion() {
    // A negative start value stands for a level without a clock.
    if (mytime < 0) return;
    // Counts up from levelTime, and LookAtCheckPoint adds 30 to the same field per checkpoint:
    // from 0, 50 s of frames and two checkpoints give 110.
    mytime += Time::deltaTime();
    SetLabel(timeRemaning, ClockLabel(mytime));
}

void HudCameraScript::OnclickInfo() {
    playClickSound();
    SetShown(info, false);
    SetShown(counter, true);
    SetLabelShown(GoText, true);
    // Each routine waits one step and starts the next: "2" after 1 s, "1" after 2 s, "GO" after 3
    // s, and after 4 s the label gives way to the controls.
    StartRoutine(two());
}

// The countdown waits in real time, so it runs on through a pause.
Routine HudCameraScript::two() {
    co_await WaitRealSeconds{kCountdownStep};
    playCounterSound();
    SetLabel(GoText, "2");
    StartRoutine(three());
}

Routine HudCameraScript::three() {
    co_await WaitRealSeconds{kCountdownStep};
    playCounterSound();
    SetLabel(GoText, "1");
    StartRoutine(Go());
}

Routine HudCameraScript::Go() {
    co_await WaitRealSeconds{kCountdownStep};
    playCounterSound();
    SetLabel(GoText, "GO");
    StartRoutine(HideShow());
}

Routine HudCameraScript::HideShow() {
    co_await WaitRealSeconds{kCountdownStep};
    SetLabelShown(GoText, false);
    SetShown(counter, false);
    SetShown(controls, true);
}

// Called by checkp for checkpoints, coins and ball hits. The sum is not passed to EndRun, so it
// has no effect on the coins earned.
void HudCameraScript::scoreadd() {
    gscore += 10;
    SetLabel(scoreshow, std::to_string(gscore));
}

void HudCameraScript::LevelComplete() {
    SetShown(controls, false);
    // The ghost is kept before the time reaches the results screen, which stores the record.
    if (GhostCar* ghost = GhostCar::instance.get()) ghost->RunCompleted(static_cast<int>(mytime));
    // The cast drops the fraction: a clock of 83.9 s is stored as 83, the same number the ghost
    // was given.
    RunSteps::EndRun(kCompletionEarning, static_cast<int>(mytime), "LevelComplete");
}

void HudCameraScript::LevelFailed() {
    SetShown(controls, false);
    RunSteps::EndRun(0, 0, "Crash");
}

void HudCameraScript::TimeOver() {
    RunSteps::EndRun(0, 0, "TimeUp");
}

void HudCameraScript::pauseFunction() {
    RequestAd(2);
    playClickSound();
    SetVehicleDrivable(false);
    SetShown(controls, false);
    // Holds up waits made with WaitSeconds, such as the finish delay in checkp, until
    // resumeFunction, restart or Menu sets the scale to 1 again.
    Time::SetTimeScale(0);
    Audio::SetPaused(true);
    SetShown(pauseMenu, true);
}

void HudCameraScript::resumeFunction() {
    playClickSound();
    SetVehicleDrivable(true);
    SetShown(controls, true);
    Audio::SetPaused(false);
    SetShown(pauseMenu, false);
    Time::SetTimeScale(1);
}

// The stored mode, vehicle and level stay as they are, so the same run starts again.
void HudCameraScript::restart() {
    playClickSound();
    // The run may be paused here. At time scale 0 the game-time wait in Wait would not end, and
    // the scene would not load.
    Time::SetTimeScale(1);
    SetShown(Loading, true);
    StartRoutine(Wait());
}

Routine HudCameraScript::Wait() {
    co_await WaitSeconds{kLoadWait};
    SceneManager::LoadSceneAsync("GamePlay");
}

// The pause menu and the audio pause stay: the menu screens clear the pause when shown.
void HudCameraScript::Menu() {
    playClickSound();
    RequestAd(1);
    Time::SetTimeScale(1);
    SetShown(Loading, true);
    StartRoutine(menuWait());
}

Routine HudCameraScript::menuWait() {
    co_await WaitSeconds{kLoadWait};
    SceneManager::LoadSceneAsync("Main Menu");
}

void HudCameraScript::soundonoff() {
    playClickSound();
    // Flips the same flag that pauseFunction sets and resumeFunction clears, so the switch keeps
    // no state of its own and resuming turns the sound on.
    Audio::SetPaused(!Audio::IsPaused());
}

// This object followed the vehicle at the last frame, so the vehicle goes straight up from there.
void HudCameraScript::ResetCar1() {
    // A car last followed at (10, 1, 5) goes to (10, 4, 5) with its rotation unchanged. Pressing
    // twice before the next update does not add up, since the base is this object's position.
    if (target) target->setPosition(transform().position() + Vector3{0, kResetLift, 0});
}

void HudCameraScript::freecoins() {
    playClickSound();
}

void HudCameraScript::playClickSound() {
    PlayOnce(*this, click);
}

void HudCameraScript::playCounterSound() {
    PlayOnce(*this, co);
}

// Does nothing without a target or a VehicleController on it, so callers need no check of their
// own.
void HudCameraScript::SetVehicleDrivable(bool drivable) {
    if (!target) return;
    if (auto* vehicle = target->GetComponent<VehicleController>()) vehicle->SetEnabled(drivable);
}

SceneObject* HudCameraScript::ChosenCar() const {
    const int n = ValidChoice(ProgressKeys::Vehicle, static_cast<int>(Cars.size()));
    // Covers an empty Cars list, for which no number is valid. Callers must also expect nullptr
    // from a slot the scene left empty.
    if (n < 1 || n > static_cast<int>(Cars.size())) return nullptr;
    return Cars[static_cast<std::size_t>(n - 1)].get();
}

int HudCameraScript::ChosenLevel() const {
    int count = static_cast<int>(levels.size());
    // A level needs both a table entry and a spawn point: with 10 levels and 8 spawn points, the
    // choice is limited to 8.
    if (loaderspawnobj) count = std::min(count, loaderspawnobj->transform().childCount());
    return ValidChoice(ProgressKeys::Level, count);
}

const LevelInfo* HudCameraScript::LevelAt(int number) const {
    if (number < 1 || number > static_cast<int>(levels.size())) return nullptr;
    // Points into `levels`, so it holds only as long as that vector is not resized.
    return &levels[static_cast<std::size_t>(number - 1)];
}

void HudCameraScript::Describe(ClassBuilder<HudCameraScript>& c) {
    c.Static("instance", &HudCameraScript::instance);
    c.Field("levels", &HudCameraScript::levels)
        .Field("Cars", &HudCameraScript::Cars)
        .Field("loaderspawnobj", &HudCameraScript::loaderspawnobj)
        .Field("Spawnpoints", &HudCameraScript::Spawnpoints)
        .Field("Loader", &HudCameraScript::Loader)
        .Field("target", &HudCameraScript::target)
        .Field("levelpref", &HudCameraScript::levelpref)
        .Field("mytime", &HudCameraScript::mytime)
        .Field("gscore", &HudCameraScript::gscore)
        .Field("timeRemaning", &HudCameraScript::timeRemaning)
        .Field("scoreshow", &HudCameraScript::scoreshow)
        .Field("controls", &HudCameraScript::controls)
        .Field("counter", &HudCameraScript::counter)
        .Field("GoText", &HudCameraScript::GoText)
        .Field("info", &HudCameraScript::info)
        .Field("pauseMenu", &HudCameraScript::pauseMenu)
        .Field("Loading", &HudCameraScript::Loading)
        .Field("start", &HudCameraScript::start)
        .Field("env2", &HudCameraScript::env2)
        .Field("timebg", &HudCameraScript::timebg)
        .Field("coinbg", &HudCameraScript::coinbg)
        .Field("nosbtn", &HudCameraScript::nosbtn)
        .Field("click", &HudCameraScript::click)
        .Field("co", &HudCameraScript::co);
    // checkp lists its waittorig in the same way and starts it by that name through Invoke, so a
    // name here must stay in step with any such call.
    c.Operation("LStart", &HudCameraScript::LStart)
        .Operation("OnclickInfo", &HudCameraScript::OnclickInfo)
        .Operation("two", &HudCameraScript::two)
        .Operation("three", &HudCameraScript::three)
        .Operation("Go", &HudCameraScript::Go)
        .Operation("HideShow", &HudCameraScript::HideShow)
        .Operation("scoreadd", &HudCameraScript::scoreadd)
        .Operation("LevelComplete", &HudCameraScript::LevelComplete)
        .Operation("LevelFailed", &HudCameraScript::LevelFailed)
        .Operation("TimeOver", &HudCameraScript::TimeOver)
        .Operation("pauseFunction", &HudCameraScript::pauseFunction)
        .Operation("resumeFunction", &HudCameraScript::resumeFunction)
        .Operation("restart", &HudCameraScript::restart)
        .Operation("Menu", &HudCameraScript::Menu)
        .Operation("soundonoff", &HudCameraScript::soundonoff)
        .Operation("ResetCar1", &HudCameraScript::ResetCar1)
        .Operation("freecoins", &HudCameraScript::freecoins)
        .Operation("playClickSound", &HudCameraScript::playClickSound)
        .Operation("playCounterSound", &HudCameraScript::playCounterSound);
}

}  // namespace od
