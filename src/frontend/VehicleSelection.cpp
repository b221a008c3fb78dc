/*
 * Drives the garage screen, with activeObjectIdx as the state nearly everything depends on. The
 * arrows move it and swap the displayed objects, while OnUpdate derives the coin label, arrows and
 * lock state from it every frame. NextBtnFun either confirms the vehicle and moves on to the mode
 * panel, or, when locked, goes through showDialogs to a purchase. Coins and unlock flags live in
 * ProgressKeys, so a purchase only changes those and the next frame's update shows it. Indices
 * count from 0, vehicle numbers from 1.
 */
#include "frontend/VehicleSelection.h"

#include <string>

#include "frontend/ScreenSteps.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "progress/ProgressKeys.h"

namespace od {

using namespace ScreenSteps;

Ref<VehicleSelection> VehicleSelection::insatance;

namespace {
// A number without an unlock key counts as not unlocked. setLocks differs: it shows a lock only
// where a key exists and holds 0.
bool Unlocked(int vehicleNumber) {
    const IntKey* flag = ProgressKeys::VehicleUnlockedKey(vehicleNumber);
    return flag && flag->Get() != 0;
}

void SetLabel(const Ref<Text>& label, int value) {
    if (label) label->text = std::to_string(value);
}
}  // namespace

// Each new garage takes over the static reference. Lifting the audio pause here means a pause
// still in force from earlier does not silence this screen.
void VehicleSelection::OnCreated() {
    insatance = this;
    Audio::SetPaused(false);
    Show(cars);
}

// NextBtnFun hides the display vehicle on leaving, so it has to be shown again on return. The
// index is kept between showings, so the player comes back to the same vehicle.
void VehicleSelection::OnShown() {
    SetShown(vehicleList, activeObjectIdx, true);
    SetLabel(totalEarningTxt, ProgressKeys::TotalEarning.Get());
    isLocked = false;
    // Written on every showing, so the first entry holds 1 even when the settings are new or were
    // just wiped.
    ProgressKeys::VehicleUnlocked[0].Set(1);
    ProgressKeys::texture.Set(activeObjectIdx);
}

void VehicleSelection::OnUpdate() {
    // Read every frame: coins a rewarded video credits show on the next frame.
    SetLabel(totalEarningTxt, ProgressKeys::TotalEarning.Get());
    // With six vehicles the range is 0 to 5: index 0 hides the left arrow, 5 hides the right one,
    // and the rest show both.
    setLeftRightButtons(activeObjectIdx, 0, vehicleCount() - 1);
    setLocks();
}

void VehicleSelection::setLeftRightButtons(int number, int min, int max) {
    if (number != min && number != max) {
        Show(leftButton);
        Show(rightButton);
    }
    if (number == min) {
        Hide(leftButton);
        Show(rightButton);
    }
    // Applied last, so with a single vehicle (min = max) the left arrow stays.
    if (number == max) {
        Hide(rightButton);
        Show(leftButton);
    }
}

// Starts from "unlocked" and adds the lock only if the flag is 0. As it runs every frame, the buy
// button and lock picture vanish on the first update after a purchase, with no call from the
// purchase code.
void VehicleSelection::setLocks() {
    Hide(buyBtn);
    Hide(lockedImage);
    isLocked = false;
    const int n = activeObjectIdx + 1;
    const IntKey* flag = ProgressKeys::VehicleUnlockedKey(n);
    if (flag && flag->Get() == 0) {
        Show(buyBtn);
        Show(lockedImage);
        isLocked = true;
    }
}

// Wraps past the end: with six vehicles, index 5 becomes 6 and then 0.
void VehicleSelection::RightFun() {
    Log(std::to_string(activeObjectIdx));
    SettingsClickSound();
    ++activeObjectIdx;
    if (activeObjectIdx >= vehicleCount()) activeObjectIdx = 0;
    ShowCurrentVehicle();
}

// Wraps the other way: index 0 becomes -1 and then the last index, 5 of six.
void VehicleSelection::LeftFun() {
    SettingsClickSound();
    --activeObjectIdx;
    if (activeObjectIdx < 0) activeObjectIdx = vehicleCount() - 1;
    ShowCurrentVehicle();
}

// Everything is hidden first, so the old index need not be known. The lists may differ in length:
// where one has no entry for the index, that part is skipped.
void VehicleSelection::ShowCurrentVehicle() {
    setAllGameObjectFalse(vehicleList);
    setAllGameObjectFalse(vehicles);
    setGameObjectActive(vehicleList, activeObjectIdx);
    setGameObjectActive(vehicles, activeObjectIdx);
    // The price label changes only here; until the first arrow it shows the layout's text.
    if (activeObjectIdx >= 0 && activeObjectIdx < static_cast<int>(vehicleprice.size()))
        SetLabel(vehiclepricetxt, vehicleprice[static_cast<std::size_t>(activeObjectIdx)]);
}

void VehicleSelection::setAllGameObjectFalse(const std::vector<Ref<SceneObject>>& mlist) {
    for (int i = 0; i < static_cast<int>(mlist.size()); ++i)
        SetShown(mlist, i, false);
}

void VehicleSelection::setGameObjectActive(const std::vector<Ref<SceneObject>>& mlist, int n) {
    SetShown(mlist, n, true);
}

// isLocked is the result of the latest setLocks call. A locked vehicle leads to a dialog and an
// early return, so Vehicle is never set to it from that path.
void VehicleSelection::NextBtnFun() {
    playClickSound();
    if (isLocked) {
        showDialogs();
        return;
    }
    SetShown(vehicleList, activeObjectIdx, false);
    // The two keys count differently: index 2 is stored as Vehicle 3 but as texture 2.
    ProgressKeys::Vehicle.Set(activeObjectIdx + 1);
    ProgressKeys::texture.Set(activeObjectIdx);
    // Hiding this garage's own object does not stop this handler: the steps go on.
    Hide(vehicleSelectionScript);
    Hide(cars);
    Hide(vcam);
    Show(LevelSelectionScript);
    Hide(vehcicleselectionPanel);
    Show(modeSelect);
}

// A pointer lets callers tell "has no price" from a price of 0. It points into this component, so
// it must not outlive it.
const int* VehicleSelection::PriceOf(int n) const {
    switch (n) {
        case 2:
            return &Vehicle2Price;
        case 3:
            return &Vehicle3Price;
        case 4:
            return &Vehicle4Price;
        case 5:
            return &Vehicle5Price;
        case 6:
            return &Vehicle6Price;
        default:
            return nullptr;
    }
}

// With a price of 5000, 5001 coins bring up the unlock question and 5000 the other dialog. That
// second branch also takes vehicles that have no price or are already unlocked.
void VehicleSelection::showDialogs() {
    const int n = activeObjectIdx + 1;
    const int* price = PriceOf(n);
    // Strictly more coins than the price: a total exactly equal to it is not enough here.
    if (price && ProgressKeys::TotalEarning.Get() > *price && !Unlocked(n)) {
        // The player is asked about this car at this price, the one that will be charged.
        const auto shown = static_cast<std::size_t>(activeObjectIdx);
        const SceneObject* car = shown < vehicleList.size() ? vehicleList[shown].get() : nullptr;
        // Without a text or a display vehicle the question keeps its previous wording, and the
        // dialog still opens.
        if (unlockDialogTxt && car)
            unlockDialogTxt->text =
                "Unlock the " + car->name() + " for " + std::to_string(*price) + " coins?";
        Show(unlockDialog);
    } else {
        Show(insuficientCash);
    }
}

// The dialog closes whether or not the purchase went through. The total is written at once instead
// of waiting for the next update.
void VehicleSelection::UnlockYesFun() {
    playClickSound();
    unlockFunction();
    SetLabel(totalEarningTxt, ProgressKeys::TotalEarning.Get());
    Hide(unlockDialog);
}

// Uses the index on display at the moment of the answer, not one remembered from the question.
void VehicleSelection::unlockFunction() {
    const int n = activeObjectIdx + 1;
    const int* price = PriceOf(n);
    if (!price) return;
    // Checked again: the total may have changed since the dialog came up.
    const int coins = ProgressKeys::TotalEarning.Get();
    // Here a total equal to the price is enough and leaves 0; 7000 coins at a price of 5000 leave
    // 2000.
    if (coins < *price) return;
    ProgressKeys::TotalEarning.Set(coins - *price);
    // Relies on an unlock key existing for every number PriceOf has a price for, 2 to 6. Extending
    // one range means extending the other.
    ProgressKeys::VehicleUnlockedKey(n)->Set(1);
}

void VehicleSelection::UnlockNoBtn() {
    playClickSound();
    Hide(unlockDialog);
}

void VehicleSelection::CashOKBtnFun() {
    playClickSound();
    Hide(insuficientCash);
}

// Only opens the panel; the video is asked for in Givereward, and rewardBtnFun closes the panel
// without one.
void VehicleSelection::freecoin() {
    playClickSound();
    Show(rewardsucceded);
}

void VehicleSelection::Givereward() {
    playClickSound();
    Hide(rewardsucceded);
    // The ad manager credits a watched video itself; the garage only re-reads the total.
    RequestAd(3);
}

void VehicleSelection::rewardBtnFun() {
    playClickSound();
    Hide(rewardsucceded);
}

// Leaves the Vehicle key alone, so the vehicle confirmed last remains the chosen one even if
// another was being browsed.
void VehicleSelection::BackButtonFun() {
    playClickSound();
    Hide(vehcicleselectionPanel);
    // Showing the main menu's object again is a new showing: its rate counter moves on.
    Show(mainMenuScript);
    Hide(vehicleSelectionScript);
    Hide(cars);
    Hide(vcam);
    Hide(LevelSelectionScript);
    Show(mainMenuPanel);
}

void VehicleSelection::ShowRateDialog() {
    Show(RateUsDialog);
}

void VehicleSelection::showAd() {
    playClickSound();
}

void VehicleSelection::playClickSound() {
    PlayOnce(*this, click);
}

// The browse arrows use this clip; the other handlers that click use playClickSound.
void VehicleSelection::SettingsClickSound() {
    PlayOnce(*this, SettingsClick);
}

// The button handlers are listed as operations; helpers such as setLocks, showDialogs and
// unlockFunction are reached only through them or through OnUpdate.
void VehicleSelection::Describe(ClassBuilder<VehicleSelection>& c) {
    c.Field("click", &VehicleSelection::click)
        .Field("SettingsClick", &VehicleSelection::SettingsClick)
        .Field("isLocked", &VehicleSelection::isLocked)
        .Field("totalEarningTxt", &VehicleSelection::totalEarningTxt)
        .Field("vehiclepricetxt", &VehicleSelection::vehiclepricetxt)
        .Field("lockedImage", &VehicleSelection::lockedImage)
        .Field("activeObjectIdx", &VehicleSelection::activeObjectIdx)
        .Field("rightButton", &VehicleSelection::rightButton)
        .Field("leftButton", &VehicleSelection::leftButton)
        .Field("vehicleList", &VehicleSelection::vehicleList)
        .Field("vehicles", &VehicleSelection::vehicles)
        .Field("vehicleprice", &VehicleSelection::vehicleprice)
        .Field("Vehicle2Price", &VehicleSelection::Vehicle2Price)
        .Field("Vehicle3Price", &VehicleSelection::Vehicle3Price)
        .Field("Vehicle4Price", &VehicleSelection::Vehicle4Price)
        .Field("Vehicle5Price", &VehicleSelection::Vehicle5Price)
        .Field("Vehicle6Price", &VehicleSelection::Vehicle6Price)
        .Field("unlockDialog", &VehicleSelection::unlockDialog)
        .Field("unlockDialogTxt", &VehicleSelection::unlockDialogTxt)
        .Field("insuficientCash", &VehicleSelection::insuficientCash)
        .Field("vehcicleselectionPanel", &VehicleSelection::vehcicleselectionPanel)
        .Field("vehicleSelectionScript", &VehicleSelection::vehicleSelectionScript)
        .Field("mainMenuPanel", &VehicleSelection::mainMenuPanel)
        .Field("mainMenuScript", &VehicleSelection::mainMenuScript)
        .Field("modeSelect", &VehicleSelection::modeSelect)
        .Field("LevelSelectionScript", &VehicleSelection::LevelSelectionScript)
        .Field("buyBtn", &VehicleSelection::buyBtn)
        .Field("RateUsDialog", &VehicleSelection::RateUsDialog)
        .Field("rewardsucceded", &VehicleSelection::rewardsucceded)
        .Field("cars", &VehicleSelection::cars)
        .Field("vcam", &VehicleSelection::vcam)
        .Static("insatance", &VehicleSelection::insatance)
        .Operation("LeftFun", &VehicleSelection::LeftFun)
        .Operation("RightFun", &VehicleSelection::RightFun)
        .Operation("NextBtnFun", &VehicleSelection::NextBtnFun)
        .Operation("UnlockYesFun", &VehicleSelection::UnlockYesFun)
        .Operation("UnlockNoBtn", &VehicleSelection::UnlockNoBtn)
        .Operation("CashOKBtnFun", &VehicleSelection::CashOKBtnFun)
        .Operation("freecoin", &VehicleSelection::freecoin)
        .Operation("Givereward", &VehicleSelection::Givereward)
        .Operation("rewardBtnFun", &VehicleSelection::rewardBtnFun)
        .Operation("BackButtonFun", &VehicleSelection::BackButtonFun)
        .Operation("ShowRateDialog", &VehicleSelection::ShowRateDialog)
        .Operation("showAd", &VehicleSelection::showAd);
}

}  // namespace od
