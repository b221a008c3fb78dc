#pragma once

#include <string>

#include "frontend/StoreLinks.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace od {

// The first screen of "Main Menu": Play into the garage, the rating prompt on every third
// showing, link buttons, and the exit dialog behind the back key.
class MainMenu : public Component {
public:
    Ref<SceneObject> MainMenupanel;           // the main menu panel
    Ref<SceneObject> mainmenuscript;          // the object carrying this component
    Ref<SceneObject> VehicleSelction;         // the garage panel
    Ref<SceneObject> vehicleselectionscript;  // the object carrying the garage component
    Ref<SceneObject> cars;                    // the garage's vehicle display
    Ref<SceneObject> vcam;                    // the garage camera
    Ref<SceneObject> RateUsDialog;            // the rate dialog
    Ref<SceneObject> exitdialoge;             // the exit dialog
    AudioClip click;                          // button click

    std::string storeUrlThisGame{StoreLinks::storeUrlThisGame};  // rate buttons
    std::string storeUrlSiblingA{StoreLinks::storeUrlSiblingA};  // in-house ad 1
    std::string storeUrlSiblingB{StoreLinks::storeUrlSiblingB};  // in-house ad 2
    std::string developerPageUrl{StoreLinks::developerPageUrl};  // more apps
    std::string privacyPolicyUrl{StoreLinks::privacyPolicyUrl};  // privacy policy

    void OnCreated() override;
    void OnShown() override;
    void OnUpdate() override;

    void Play();
    void RateUsButton();
    void laterDialogButton();
    // Rates like RateUsButton but leaves the dialog up.
    void RateUsLink();
    void ShowRateDialog();
    void InHouseAd();
    void InHouseAd2();
    void MoreAppsButton();
    void PP();
    void ExitDialogYesButton();
    void ExitDialogNoButton();
    // Bound in the layout; deliberately does nothing.
    void Exit() {}
    void playClickSound();

    static void Describe(ClassBuilder<MainMenu>& c);
};

}  // namespace od
