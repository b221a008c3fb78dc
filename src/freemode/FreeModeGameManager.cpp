/*
 * Runs a free-mode session: it places the chosen vehicle at the start, cycles the cameras, and
 * handles pausing, restarting and leaving. OnStart picks the vehicle and sets the first view;
 * after that OnUpdate keeps this object on the target, which ResetCar1 relies on. The other
 * methods mostly answer buttons. Outcomes are written to ProgressKeys before the result scene is
 * loaded, and actions that stop time are paired with ones that set the scale back to 1.
 */
#include "freemode/FreeModeGameManager.h"

#include <algorithm>
#include <string>

#include "levelmode/RunSteps.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "progress/ProgressKeys.h"

namespace od {

using RunSteps::PlayOnce;
using RunSteps::SetShown;

Ref<FreeModeGameManager> FreeModeGameManager::instance;

namespace {
constexpr float kResetLift = 3;          // m
constexpr double kRestartWait = 2;       // s of game time behind the loading panel
constexpr int kCompletionEarning = 150;  // coins, as for a completed level

struct View {
    float distance;  // m
    float height;    // m
};
// The near view is closer but also higher, so it looks down on the vehicle more steeply.
constexpr View kFar{8.18f, 4.62f};
constexpr View kNear{5.2f, 5.82f};

}  // namespace

void FreeModeGameManager::OnCreated() {
    instance = this;
}

void FreeModeGameManager::OnStart() {
    // Stored vehicle numbers start at 1 and list indices at 0. A stored 0 with both lists empty
    // wraps to a huge index, which the size checks below turn away.
    const auto chosen = static_cast<std::size_t>(ChosenVehicle() - 1);
    if (chosen < vehicles.size()) target = vehicles[chosen];
    Screen::SetSleepTimeout(Screen::NeverSleep);
    // The lists are checked separately because their lengths may differ: with 5 vehicles and 3
    // BicycleList entries, vehicle 4 sets target but leaves Loader as it was.
    if (chosen < BicycleList.size()) Loader = BicycleList[chosen];
    if (Loader) {
        Loader->SetActive(true);
        // Without a levelstart the vehicle stays where the scene put it.
        if (levelstart) {
            Loader->transform().setPosition(levelstart->position());
            Loader->transform().setRotation(levelstart->rotation());
        }
    }
    smoothFollowScript =
        OutSideCamera ? OutSideCamera->GetComponent<SmoothFollowCSharp>() : nullptr;
    // Starting from 1 makes the call below show the outside far view and leave 2 for the first
    // press. The call also plays the click sound.
    cameraPosition = 1;
    switchCameraFunction();
}

void FreeModeGameManager::OnUpdate() {
    if (target) transform().setPosition(target->position());
}

// Limits the stored number to the longer of the two lists: with 5 entries, 7 becomes 5 and 0
// becomes 1. The stored value itself is not changed, so the message is logged again on the next
// call. With both lists empty there is no range to apply and the number is returned as it is.
int FreeModeGameManager::ChosenVehicle() const {
    const int stored = ProgressKeys::Vehicle.Get();
    const int count = static_cast<int>(std::max(vehicles.size(), BicycleList.size()));
    if (count == 0) return stored;
    const int valid = std::clamp(stored, 1, count);
    if (valid != stored) {
        Log("Vehicle " + std::to_string(stored) + " is outside 1.." + std::to_string(count) +
            ": using " + std::to_string(valid));
    }
    return valid;
}

// Repeated presses cycle: outside far, outside near, dashboard, outside far again.
void FreeModeGameManager::switchCameraFunction() {
    playClickSound();
    auto follow = [this](View v) {
        // A scene without the follow script still switches cameras; just the distance and height
        // are skipped.
        if (!smoothFollowScript) return;
        smoothFollowScript->distance = v.distance;
        smoothFollowScript->height = v.height;
    };
    // cameraPosition names the view the next press will show, not the one on screen.
    switch (cameraPosition) {
        case 1:
            SetShown(maincamea, true);
            SetShown(cameradash, false);
            SetShown(greencam, false);
            SetShown(blackcam, false);
            follow(kFar);
            cameraPosition = 2;
            break;
        case 2:
            // The main camera is already on from the step before, so changing its follow distance
            // and height is enough.
            follow(kNear);
            cameraPosition = 3;
            break;
        case 3:
            SetShown(maincamea, false);
            SetShown(cameradash, true);
            SetShown(greencam, true);
            SetShown(blackcam, true);
            cameraPosition = 1;
            break;
        // Any other value changes no camera and is kept, so later presses do nothing but click.
        default:
            break;
    }
}

// This object followed the vehicle at the last frame, so two presses in one frame lift it once.
void FreeModeGameManager::ResetCar1() {
    // The height is taken from this object and not from the target, whose own position would rise
    // by another 3 m with each press.
    if (target) target->setPosition(transform().position() + Vector3{0, kResetLift, 0});
}

void FreeModeGameManager::SettingTootgle() {
    // Stores 1 when the toggle is on, and 0 when it is off or not set.
    ProgressKeys::Control.Set(settingtoggle && settingtoggle->isOn() ? 1 : 0);
}

void FreeModeGameManager::PauseButton() {
    playClickSound();
    pauseFunction();
}

// Pauses without a click, so code can call it directly; PauseButton adds the sound.
void FreeModeGameManager::pauseFunction() {
    isPause = true;
    Time::SetTimeScale(0);
    SetShown(pauseMenu, true);
}

// Undoes the three steps of pauseFunction. Calling it while not paused still sets the time scale
// to 1.
void FreeModeGameManager::resumeFunction() {
    isPause = false;
    SetShown(pauseMenu, false);
    Time::SetTimeScale(1);
}

// The skip dialog itself is shown and hidden by its own buttons in the scene.
void FreeModeGameManager::skipLevelButtonClick() {
    playClickSound();
    // Stops time while the dialog waits for an answer; both answers set it back. isPause is not
    // touched here.
    Time::SetTimeScale(0);
}

void FreeModeGameManager::skipLevelyesButton() {
    Time::SetTimeScale(1);
    // The outcome is stored before the scene changes, so it is in place when the next scene
    // starts.
    ProgressKeys::GameOver.Set("LevelSkipped");
    SceneManager::LoadScene("Game Over");
}

void FreeModeGameManager::skipLevelNoButton() {
    Time::SetTimeScale(1);
    // Also hides the pause menu and clears isPause, so answering no returns to play even if the
    // game was paused before.
    resumeFunction();
}

// The time scale goes back to 1 first, so a restart from the pause panel still gets its wait.
void FreeModeGameManager::restart() {
    playClickSound();
    Time::SetTimeScale(1);
    SetShown(Loading, true);
    // The wait runs as a routine, so this call returns at once and frames go on being drawn with
    // the loading panel up.
    StartRoutine(Wait());
}

Routine FreeModeGameManager::Wait() {
    // Counts game time, so a time scale of 0 during the wait would hold the restart back.
    co_await WaitSeconds{kRestartWait};
    SceneManager::LoadScene("FreeMode");
}

void FreeModeGameManager::Menu() {
    playClickSound();
    // The menu can be chosen from the pause panel, where the scale is 0.
    Time::SetTimeScale(1);
    SceneManager::LoadScene("Main Menu");
}

void FreeModeGameManager::LevelComplete() {
    // Sets the earning to a fixed 150 and does not add to what was stored before.
    ProgressKeys::Earning.Set(kCompletionEarning);
    ProgressKeys::GameOver.Set("LevelComplete");
    SceneManager::LoadScene("Game Over");
}

void FreeModeGameManager::TimeOver() {
    // Clears the earning, so a value left from an earlier run does not count for this one.
    ProgressKeys::Earning.Set(0);
    ProgressKeys::Time.Set(0);
    ProgressKeys::GameOver.Set("TimeUp");
    SceneManager::LoadScene("Game Over");
}

void FreeModeGameManager::playClickSound() {
    PlayOnce(*this, click);
}

void FreeModeGameManager::Describe(ClassBuilder<FreeModeGameManager>& c) {
    // The strings repeat the members' spelling letter for letter, as in "maincamea". They are
    // separate from the code, so renaming a member leaves its registered name as it was.
    c.Static("instance", &FreeModeGameManager::instance);
    c.Field("vehicles", &FreeModeGameManager::vehicles)
        .Field("BicycleList", &FreeModeGameManager::BicycleList)
        .Field("levelstart", &FreeModeGameManager::levelstart)
        .Field("OutSideCamera", &FreeModeGameManager::OutSideCamera)
        .Field("maincamea", &FreeModeGameManager::maincamea)
        .Field("cameradash", &FreeModeGameManager::cameradash)
        .Field("greencam", &FreeModeGameManager::greencam)
        .Field("blackcam", &FreeModeGameManager::blackcam)
        .Field("pauseMenu", &FreeModeGameManager::pauseMenu)
        .Field("Loading", &FreeModeGameManager::Loading)
        .Field("settingtoggle", &FreeModeGameManager::settingtoggle)
        .Field("click", &FreeModeGameManager::click)
        .Field("target", &FreeModeGameManager::target)
        .Field("Loader", &FreeModeGameManager::Loader)
        .Field("smoothFollowScript", &FreeModeGameManager::smoothFollowScript)
        .Field("cameraPosition", &FreeModeGameManager::cameraPosition)
        .Field("isPause", &FreeModeGameManager::isPause);
    // Each operation takes no arguments, so a button can call it by name alone. ChosenVehicle and
    // the Wait routine are not registered.
    c.Operation("switchCameraFunction", &FreeModeGameManager::switchCameraFunction)
        .Operation("ResetCar1", &FreeModeGameManager::ResetCar1)
        .Operation("SettingTootgle", &FreeModeGameManager::SettingTootgle)
        .Operation("PauseButton", &FreeModeGameManager::PauseButton)
        .Operation("pauseFunction", &FreeModeGameManager::pauseFunction)
        .Operation("resumeFunction", &FreeModeGameManager::resumeFunction)
        .Operation("skipLevelButtonClick", &FreeModeGameManager::skipLevelButtonClick)
        .Operation("skipLevelyesButton", &FreeModeGameManager::skipLevelyesButton)
        .Operation("skipLevelNoButton", &FreeModeGameManager::skipLevelNoButton)
        .Operation("restart", &FreeModeGameManager::restart)
        .Operation("Menu", &FreeModeGameManager::Menu)
        .Operation("LevelComplete", &FreeModeGameManager::LevelComplete)
        .Operation("TimeOver", &FreeModeGameManager::TimeOver)
        .Operation("playClickSound", &FreeModeGameManager::playClickSound);
}

}  // namespace od
