#pragma once

#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Toggle.h"
#include "platform/Transform.h"
#include "world/SmoothFollowCSharp.h"

namespace od {

// The controller of "FreeMode": the chosen vehicle drives freely from the start point with no
// course and no clock. It cycles three camera views, pauses and resumes, lifts the vehicle on
// request, stores the settings toggle, and leaves for "Game Over" (a skipped run), "Main Menu"
// or a fresh "FreeMode".
class FreeModeGameManager : public Component {
public:
    static Ref<FreeModeGameManager> instance;  // the last one created

    std::vector<Ref<Transform>> vehicles;       // the drivable vehicles, vehicle n at n - 1
    std::vector<Ref<SceneObject>> BicycleList;  // the same vehicles as objects, same order
    Ref<Transform> levelstart;                  // the start point: position and rotation
    Ref<SceneObject> OutSideCamera;             // carries the outside follow camera
    Ref<SceneObject> maincamea;                 // the outside view
    Ref<SceneObject> cameradash;                // the three objects of the dashboard view
    Ref<SceneObject> greencam;
    Ref<SceneObject> blackcam;
    Ref<SceneObject> pauseMenu;  // the pause panel
    Ref<SceneObject> Loading;    // shown while a restart waits
    Ref<Toggle> settingtoggle;   // its state is stored under "Control"
    AudioClip click;             // button click, played on our own audio source

    Ref<Transform> target;                       // run time: the chosen vehicle's transform
    Ref<SceneObject> Loader;                     // run time: the chosen vehicle
    Ref<SmoothFollowCSharp> smoothFollowScript;  // run time: the follow camera of OutSideCamera
    int cameraPosition = 0;                      // run time: the view the next switch selects
    bool isPause = false;                        // run time: the pause panel is up

    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;

    void switchCameraFunction();
    void ResetCar1();
    void SettingTootgle();
    void PauseButton();
    void pauseFunction();
    void resumeFunction();
    void skipLevelButtonClick();
    void skipLevelyesButton();
    void skipLevelNoButton();
    void restart();
    void Menu();
    void LevelComplete();
    void TimeOver();
    void playClickSound();

    static void Describe(ClassBuilder<FreeModeGameManager>& c);

private:
    // Loads "FreeMode" again after 2 s of game time.
    Routine Wait();
    // The stored "Vehicle", taken as the nearest number there is a vehicle for.
    int ChosenVehicle() const;
};

}  // namespace od
