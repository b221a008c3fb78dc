/*
 * Drives the main menu screen: each showing resumes audio and decides about the rating prompt,
 * each frame polls the back key, and the buttons swap the menu for the garage, open a link or
 * answer a dialog. Two stored values steer the prompt: AlreadyRated, which RateUsLink sets to 1,
 * and ShowRateDialog, a count of showings that OnShown raises. The key ShowRateDialog and the
 * method of that name are separate things.
 */
#include "frontend/MainMenu.h"

#include "frontend/ScreenSteps.h"
#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Saturating.h"
#include "platform/Screen.h"
#include "progress/ProgressKeys.h"

namespace od {

using namespace ScreenSteps;

void MainMenu::OnCreated() {
    // The display stays on for as long as the game runs.
    Screen::SetSleepTimeout(Screen::NeverSleep);
}

void MainMenu::OnShown() {
    Audio::SetPaused(false);
    // The count is read before it is raised, so the test below sees the number of earlier
    // showings.
    const int counter = ProgressKeys::ShowRateDialog.Get();
    const int rated = ProgressKeys::AlreadyRated.Get();
    // With AlreadyRated at 0, counts 0, 3 and 6 open the dialog, while 1, 2, 4 and 5 leave it as
    // it is. A value of 1 closes it whatever the count.
    if (rated == 1) {
        Hide(RateUsDialog);
    } else if (rated == 0 && counter % 3 == 0) {
        ShowRateDialog();
    }
    // Every showing counts, returns from the garage included, also after rating.
    ProgressKeys::ShowRateDialog.Set(SaturatingAdd(counter, 1));
}

void MainMenu::OnUpdate() {
    // The phone's back key arrives as Escape; only the main menu listens for it.
    if (Input::GetKey(KeyCode::Escape)) Show(exitdialoge);
}

// Brings the garage up before taking the menu down. Hiding mainmenuscript, which carries this
// component, does not end the call, so the panel is still hidden after it.
void MainMenu::Play() {
    RequestAd(0);
    playClickSound();
    Show(VehicleSelction);
    Show(vehicleselectionscript);
    Show(cars);
    Show(vcam);
    Hide(mainmenuscript);
    Hide(MainMenupanel);
}

// RateUsLink does the marking, the click and the link; this adds only the closing of the dialog.
void MainMenu::RateUsButton() {
    RateUsLink();
    Hide(RateUsDialog);
}

// AlreadyRated stays untouched, so the prompt comes back at the next count divisible by 3.
void MainMenu::laterDialogButton() {
    playClickSound();
    Hide(RateUsDialog);
}

// The tap itself counts as rating: the mark is stored before the page opens and does not depend on
// what the player does there.
void MainMenu::RateUsLink() {
    ProgressKeys::AlreadyRated.Set(1);
    playClickSound();
    App::OpenURL(storeUrlThisGame);
}

void MainMenu::ShowRateDialog() {
    Show(RateUsDialog);
}

void MainMenu::InHouseAd() {
    playClickSound();
    App::OpenURL(storeUrlSiblingA);
}

void MainMenu::InHouseAd2() {
    playClickSound();
    App::OpenURL(storeUrlSiblingB);
}

void MainMenu::MoreAppsButton() {
    playClickSound();
    App::OpenURL(developerPageUrl);
}

void MainMenu::PP() {
    playClickSound();
    App::OpenURL(privacyPolicyUrl);
}

void MainMenu::ExitDialogYesButton() {
    playClickSound();
    App::Quit();
}

void MainMenu::ExitDialogNoButton() {
    playClickSound();
    Hide(exitdialoge);
}

void MainMenu::playClickSound() {
    PlayOnce(*this, click);
}

void MainMenu::Describe(ClassBuilder<MainMenu>& c) {
    c.Field("MainMenupanel", &MainMenu::MainMenupanel)
        .Field("mainmenuscript", &MainMenu::mainmenuscript)
        .Field("VehicleSelction", &MainMenu::VehicleSelction)
        .Field("vehicleselectionscript", &MainMenu::vehicleselectionscript)
        .Field("cars", &MainMenu::cars)
        .Field("vcam", &MainMenu::vcam)
        .Field("RateUsDialog", &MainMenu::RateUsDialog)
        .Field("exitdialoge", &MainMenu::exitdialoge)
        .Field("click", &MainMenu::click)
        .Field("storeUrlThisGame", &MainMenu::storeUrlThisGame)
        .Field("storeUrlSiblingA", &MainMenu::storeUrlSiblingA)
        .Field("storeUrlSiblingB", &MainMenu::storeUrlSiblingB)
        .Field("developerPageUrl", &MainMenu::developerPageUrl)
        .Field("privacyPolicyUrl", &MainMenu::privacyPolicyUrl)
        .Operation("Play", &MainMenu::Play)
        .Operation("RateUsButton", &MainMenu::RateUsButton)
        .Operation("laterDialogButton", &MainMenu::laterDialogButton)
        .Operation("RateUsLink", &MainMenu::RateUsLink)
        .Operation("ShowRateDialog", &MainMenu::ShowRateDialog)
        .Operation("InHouseAd", &MainMenu::InHouseAd)
        .Operation("InHouseAd2", &MainMenu::InHouseAd2)
        .Operation("MoreAppsButton", &MainMenu::MoreAppsButton)
        .Operation("PP", &MainMenu::PP)
        .Operation("ExitDialogYesButton", &MainMenu::ExitDialogYesButton)
        .Operation("ExitDialogNoButton", &MainMenu::ExitDialogNoButton)
        .Operation("Exit", &MainMenu::Exit);
}

}  // namespace od
