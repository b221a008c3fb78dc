#pragma once

#include <vector>

#include "levelmode/LevelInfo.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/Transform.h"

namespace od {

// The controller of one visit to "GamePlay". In a level run ("modeSelect" 1) it puts the chosen
// vehicle on the level's spawn point, shows the course, runs the clock and the score, and ends
// the run with the stored result and a load of "Game Over"; in the free-roam variant
// ("modeSelect" 2) it shows the second environment and the nitro button instead. In both it owns
// the pause menu, the sound switch, the reset button and the first-visit countdown.
class HudCameraScript : public Component {
public:
    // The scene's controller; the course triggers and the checkpoint chain reach it here.
    static Ref<HudCameraScript> instance;

    std::vector<LevelInfo> levels;       // level n at n - 1
    std::vector<Ref<SceneObject>> Cars;  // vehicle n at n - 1, numbered as in the garage
    Ref<SceneObject> loaderspawnobj;     // its children are the spawn points, in level order
    Ref<Text> timeRemaning;              // shows the clock
    Ref<Text> scoreshow;                 // shows the score
    Ref<SceneObject> controls;           // the on-screen driving controls
    Ref<SceneObject> counter;            // the countdown panel
    Ref<Text> GoText;                    // the countdown label; its scene text shows first
    Ref<SceneObject> info;               // the first-visit information panel
    Ref<SceneObject> pauseMenu;          // the pause menu
    Ref<SceneObject> Loading;            // shown while a scene load is pending
    Ref<SceneObject> start;              // shown in level runs only
    Ref<SceneObject> env2;               // the second environment, free roam only
    Ref<SceneObject> timebg;             // background of the clock
    Ref<SceneObject> coinbg;             // background of the score
    Ref<SceneObject> nosbtn;             // the nitro button, shown in free roam
    AudioClip click;                     // button click
    AudioClip co;                        // countdown tick

    std::vector<Ref<SceneObject>> Spawnpoints;  // run time: the children of loaderspawnobj
    Ref<SceneObject> Loader;                    // run time: the player vehicle in a level run
    Ref<Transform> target;                      // run time: the player vehicle's transform
    int levelpref = 0;                          // run time: the level read from "Level"
    float mytime = 0;                           // run time: the clock (s); counts up
    int gscore = 0;                             // run time: the score, shown only

    void OnCreated() override;
    void OnUpdate() override;

    void LStart();
    void OnclickInfo();
    void scoreadd();
    void LevelComplete();
    void LevelFailed();
    void TimeOver();
    void pauseFunction();
    void resumeFunction();
    void restart();
    void Menu();
    void soundonoff();
    void ResetCar1();
    void freecoins();
    void playClickSound();
    void playCounterSound();

    static void Describe(ClassBuilder<HudCameraScript>& c);

private:
    // The countdown, each step 1 s of real time after the one before.
    Routine two();
    Routine three();
    Routine Go();
    Routine HideShow();
    Routine Wait();
    Routine menuWait();

    void TimeCalcultion();
    // Enables or disables the VehicleController on `target`.
    void SetVehicleDrivable(bool drivable);
    // The Cars element of the stored "Vehicle", or nullptr.
    SceneObject* ChosenCar() const;
    // The stored "Level", within the levels and spawn points there are.
    int ChosenLevel() const;
    const LevelInfo* LevelAt(int number) const;
};

}  // namespace od
