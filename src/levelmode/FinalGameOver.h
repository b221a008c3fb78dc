#pragma once

#include <string>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace od {

// The results screen of "Game Over": credits the run's earnings, shows the panel of the stored
// result with its time and earnings, unlocks the next level after a completed one, offers the
// rating prompt, and leads back into "GamePlay" or "Main Menu".
class FinalGameOver : public Component {
public:
    Ref<SceneObject> crash;          // panel for a crash
    Ref<SceneObject> timeUp;         // panel for a time-up
    Ref<SceneObject> levelComplete;  // panel for a completed level
    Ref<SceneObject> levelSkipped;   // panel for a skipped free-mode run
    Ref<SceneObject> loading;        // shown while a scene load is pending
    Ref<SceneObject> timeTxt;        // carries the label of the run time
    Ref<SceneObject> earningTxt;     // carries the label of the run's earnings
    Ref<SceneObject> recordTxt;      // carries "New record!" or the level's standing best
    Ref<SceneObject> dialog;         // the rating prompt
    Ref<SceneObject> next;           // the next-level button
    AudioClip levelCompleteClip;     // completion sound
    AudioClip CrashClip;             // failure sound
    AudioClip click;                 // button click
    std::string storeUrlThisGame;    // this game's store page, opened by rate-now

    int totalEarning = 0;  // the coin total after this run's credit (coins)

    void OnCreated() override;
    void OnStart() override;

    void Restart();
    void Next();
    void mainMenu();
    void rateusnow();
    void rateuslater();
    void playCrashSound();
    void playCompleteSound();
    void playclickSound();

    static void Describe(ClassBuilder<FinalGameOver>& c);

private:
    void showRecord(bool completed);
    Routine Wait();
    Routine Wait1();
    Routine Wait2();
};

}  // namespace od
