#pragma once

#include <string>
#include <vector>

#include "frontend/StoreLinks.h"
#include "platform/AudioClip.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace od {

// Mode and level selection: writes "modeSelect" and "Level", enforces the level locks, and
// starts "GamePlay" behind the loading panel.
class Levelselection : public Component {
public:
    AudioClip click;                        // ordinary button click
    AudioClip lvlclick;                     // click of a level button
    std::vector<Ref<Button>> levelButton;   // level k+1 at k; first child = its lock icon
    std::vector<Ref<Text>> bestTimes;       // level k+1's best time at k, on its button
    Ref<SceneObject> loading;               // the loading panel
    int levelNum = 1;                       // the level being chosen
    int unlockLevelNum = 0;                 // highest unlocked level, from "UnlockedLevel"
    Ref<SceneObject> lockDialog;            // "this level is locked"
    Ref<SceneObject> levelSelectionPanel;   // the panel with the level buttons
    Ref<SceneObject> modeSelect;            // the mode panel (not the stored key)
    Ref<SceneObject> VSPanel;               // the garage panel
    Ref<SceneObject> VSSScript;             // the object carrying the garage component
    Ref<SceneObject> vcam;                  // the garage camera
    Ref<SceneObject> vcars;                 // the garage's vehicle display
    Ref<SceneObject> levelSelectionScript;  // this screen's root, carrying this component
    Ref<SceneObject> PreviousLevels;        // first page of level buttons
    Ref<SceneObject> NextLevels;            // second page of level buttons
    std::vector<Ref<SceneObject>> buttons;  // page arrows: [0] to page 2, [1] back to page 1

    std::string storeUrlSiblingA{StoreLinks::storeUrlSiblingA};  // mode-panel banner
    std::string storeUrlSiblingC{StoreLinks::storeUrlSiblingC};  // level-panel banner

    void OnCreated() override;
    void OnShown() override;

    void levelSelect();
    void freemode();
    // `levelName` is the button's level number in decimal.
    void LoadLevel(std::string levelName);
    void selectlevel();
    void nextButtonFunction();
    void Next();
    void Previous();
    void Backtomode();
    void BackButton();
    void OkButtonClick();
    void no();
    void unlocklevelbutton();
    void bannerModead();
    void banneradLevel();
    void unlockLevels(int num);
    void playClickSound();
    void playlvlclickSound();

    static void Describe(ClassBuilder<Levelselection>& c);

private:
    Routine Wait();
    Routine free();
    // Each unlocked level's record on its button; locked ones and levels without one show none.
    void showBestTimes();
    bool levelLocked() const { return unlockLevelNum < levelNum; }
};

}  // namespace od
