#pragma once

#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace od {

// The settings screen of the main menu: volumes, the window mode, the on-screen controls, speed
// units, the ghost car, the ads' privacy choice, the driving keys, and resetting the progress
// behind a confirmation. Every change is stored and takes effect at once; the readers of each
// setting (the mixer, the HUD, the ads, the run) read the stored value themselves.
class SettingsMenu : public Component {
public:
    Ref<SceneObject> panel;           // the settings panel
    Ref<SceneObject> menuPanel;       // the main menu panel, hidden while settings are up
    Ref<SceneObject> menuController;  // the object carrying the main menu's component
    Ref<SceneObject> resetDialog;     // "reset all progress?"
    Ref<Text> masterLabel;            // "80%"
    Ref<Text> musicLabel;
    Ref<Text> effectsLabel;
    Ref<Text> fullscreenLabel;        // "On" / "Off"
    Ref<Text> controlsLabel;          // "Automatic" / "Always" / "Never"
    Ref<Text> unitsLabel;             // "km/h" / "mph"
    Ref<Text> ghostLabel;             // "On" / "Off"
    Ref<Text> adsLabel;               // "Personalised" / "Non-personalised"
    std::vector<Ref<Text>> keyLabels;  // gas, brake, left, right, handbrake, nitro
    Ref<Text> hint;                   // what a key press now does, or why a key was refused
    std::string firstScene = "Splash";  // loaded after a reset, as on a fresh install
    AudioClip click;                  // button click

    void OnUpdate() override;

    void Open();
    void Back();
    // `bus` is "master", "music" or "effects"; one step is a tenth.
    void Louder(std::string bus);
    void Quieter(std::string bus);
    void ToggleFullscreen();
    void NextOnScreenControls();
    void ToggleSpeedUnits();
    void ToggleGhost();
    void TogglePersonalisedAds();
    // `control` is "gas", "brake", "left", "right", "handbrake" or "nitro": the next key
    // pressed becomes its key; Escape keeps the old one.
    void Remap(std::string control);
    void ResetProgress();
    void ResetYes();
    void ResetNo();

    static void Describe(ClassBuilder<SettingsMenu>& c);

private:
    void Step(const std::string& bus, float by);
    void Refresh();
    void Say(const std::string& text);

    int remapping_ = -1;               // the control waiting for its key, or -1
    std::uint64_t remapFrame_ = 0;     // the frame the wait began: its own key press is not it
    bool escapeDown_ = false;          // Escape went down on this screen (it acts on release)
};

}  // namespace od
