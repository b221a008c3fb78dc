#pragma once

#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace od {

// The garage: browse the six vehicles, unlock locked ones with coins, ask for free coins
// through a rewarded video, and confirm the vehicle to drive ("Vehicle").
class VehicleSelection : public Component {
public:
    AudioClip click;                            // ordinary button click
    AudioClip SettingsClick;                    // click of the browse arrows
    Ref<Text> totalEarningTxt;                  // coin total
    Ref<Text> vehiclepricetxt;                  // price of the vehicle on display
    Ref<SceneObject> lockedImage;               // lock picture over a locked vehicle
    Ref<SceneObject> rightButton;               // browse arrow
    Ref<SceneObject> leftButton;                // browse arrow
    std::vector<Ref<SceneObject>> vehicleList;  // display vehicles, one per garage index
    std::vector<Ref<SceneObject>> vehicles;     // companions, shown with each display vehicle
    std::vector<int> vehicleprice;              // price text per garage index (coins, display only)
    int Vehicle2Price = 0;                      // coins charged for vehicle 2; the scene sets it
    int Vehicle3Price = 0;                      // coins charged for vehicle 3; the scene sets it
    int Vehicle4Price = 0;                      // coins charged for vehicle 4; the scene sets it
    int Vehicle5Price = 0;                      // coins charged for vehicle 5; the scene sets it
    int Vehicle6Price = 0;                      // coins charged for vehicle 6; the scene sets it
    Ref<SceneObject> unlockDialog;              // "unlock for its price?"
    Ref<Text> unlockDialogTxt;                  // its question, naming the vehicle and price
    Ref<SceneObject> insuficientCash;           // not-enough-coins dialog
    Ref<SceneObject> vehcicleselectionPanel;    // the garage panel
    Ref<SceneObject> vehicleSelectionScript;    // the object carrying this component
    Ref<SceneObject> mainMenuPanel;             // the main menu's panel
    Ref<SceneObject> mainMenuScript;            // the object carrying the main-menu component
    Ref<SceneObject> modeSelect;                // the mode panel
    Ref<SceneObject> LevelSelectionScript;      // the object carrying the selection component
    Ref<SceneObject> buyBtn;                    // buy button shown with a locked vehicle
    Ref<SceneObject> RateUsDialog;              // a rate dialog
    Ref<SceneObject> rewardsucceded;            // the free-coins panel
    Ref<SceneObject> cars;                      // the garage's vehicle display
    Ref<SceneObject> vcam;                      // the garage camera

    // Run-time state.
    bool isLocked = false;    // the vehicle on display is locked; recomputed every frame
    int activeObjectIdx = 0;  // garage index on display; 0 at every load of the scene

    static Ref<VehicleSelection> insatance;  // the last garage created

    void OnCreated() override;
    void OnShown() override;
    void OnUpdate() override;

    void LeftFun();
    void RightFun();
    void NextBtnFun();
    void UnlockYesFun();
    void UnlockNoBtn();
    void CashOKBtnFun();
    void freecoin();
    void Givereward();
    void rewardBtnFun();
    void BackButtonFun();
    void ShowRateDialog();
    void showAd();

    void setLocks();
    void setLeftRightButtons(int number, int min, int max);
    static void setAllGameObjectFalse(const std::vector<Ref<SceneObject>>& mlist);
    static void setGameObjectActive(const std::vector<Ref<SceneObject>>& mlist, int n);
    void showDialogs();
    void unlockFunction();
    void playClickSound();
    void SettingsClickSound();

    // The coins charged for vehicle n (2..6); nothing for vehicle 1 or outside the garage.
    const int* PriceOf(int n) const;

    static void Describe(ClassBuilder<VehicleSelection>& c);

private:
    int vehicleCount() const { return static_cast<int>(vehicleList.size()); }
    // Hides every vehicle and companion, then shows those of the index on display.
    void ShowCurrentVehicle();
};

}  // namespace od
