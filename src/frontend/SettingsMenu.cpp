/*
 * Runs the settings screen: button handlers write a setting and then call Refresh, which rereads
 * the values and rewrites the labels, so no copy of a setting is kept here. Open swaps the main
 * menu for the panel and clears leftover input state; Back swaps them again. Changing a key takes
 * two stages: Remap records the control that waits, and a later OnUpdate takes the key. OnUpdate
 * also handles Escape, which closes the reset dialog first if that is up.
 */
#include "frontend/SettingsMenu.h"

#include <cmath>

#include "frontend/ScreenSteps.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/StoredRecordings.h"
#include "platform/StoredSettings.h"
#include "platform/Time.h"
#include "platform/TouchControls.h"
#include "progress/KeyBindings.h"
#include "progress/ProgressKeys.h"

namespace od {

using namespace ScreenSteps;

namespace {
constexpr float kVolumeStep = 0.1f;

// Null for an unknown bus name, which Step takes as nothing to change.
const FloatKey* BusKey(const std::string& bus) {
    if (bus == "master") return &ProgressKeys::VolumeMaster;
    if (bus == "music") return &ProgressKeys::VolumeMusic;
    if (bus == "effects") return &ProgressKeys::VolumeEffects;
    return nullptr;
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// Rounded rather than cut off, because most tenths have no exact float form and could otherwise
// show one percent too low.
std::string Percent(float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%";
}

std::string OnOff(bool on) {
    return on ? "On" : "Off";
}
}  // namespace

// Does nothing while the panel is hidden. A pending key change comes before everything else and
// returns early, so a key meant for a control is not also handled as Escape for the screen.
void SettingsMenu::OnUpdate() {
    if (!panel || !panel->activeInHierarchy()) return;
    if (remapping_ >= 0) {
        if (Time::frameCount() == remapFrame_) return;
        const KeyCode key = Input::GetAnyKeyDown();
        if (key == KeyCode::None) return;
        const auto control = static_cast<TouchControls::Control>(remapping_);
        // The wait ends with the first key, whatever Bind answers; its text goes to the hint line.
        // To try another key the player has to start Remap again.
        remapping_ = -1;
        // Escape leaves the key as it was; it is never a driving key itself.
        if (key == KeyCode::Escape) {
            Say("");
        } else {
            Say(KeyBindings::Bind(control, key));
        }
        Refresh();
        return;
    }
    // On release, so the key that leaves this screen is not also the main menu's back key; and
    // only a press made here, not the one that ended a wait for a key.
    if (Input::GetKeyDown(KeyCode::Escape)) escapeDown_ = true;
    if (escapeDown_ && Input::GetKeyUp(KeyCode::Escape)) {
        escapeDown_ = false;
        if (resetDialog && resetDialog->activeInHierarchy()) {
            ResetNo();
        } else {
            Back();
        }
    }
}

// Both input states are reset here because the panel can close between an Escape press and its
// release, or while a control still waits for a key. ApplyStored comes before Refresh, which reads
// the keys back through TouchControls.
void SettingsMenu::Open() {
    PlayOnce(*this, click);
    Hide(menuPanel);
    Hide(menuController);
    Hide(resetDialog);
    Show(panel);
    remapping_ = -1;
    escapeDown_ = false;
    KeyBindings::ApplyStored();
    Say("");
    Refresh();
}

// Drops a pending key change, so no key pressed later is taken for it.
void SettingsMenu::Back() {
    PlayOnce(*this, click);
    remapping_ = -1;
    Hide(resetDialog);
    Hide(panel);
    Show(menuController);
    Show(menuPanel);
}

void SettingsMenu::Louder(std::string bus) {
    Step(bus, kVolumeStep);
}

void SettingsMenu::Quieter(std::string bus) {
    Step(bus, -kVolumeStep);
}

// An unknown bus still clicks but stores nothing. From 0.8 a step up gives 9 tenths and stores
// 0.9; from 1.0 it gives 11, which is clamped to 10 and stores 1.0 again.
void SettingsMenu::Step(const std::string& bus, float by) {
    PlayOnce(*this, click);
    const FloatKey* key = BusKey(bus);
    if (!key) return;
    // Whole tenths, so ten steps down from full are exactly silence.
    const float tenths = std::round((key->Get() + by) * 10.0f);
    key->Set(std::clamp(tenths, 0.0f, 10.0f) / 10.0f);
    Refresh();
}

void SettingsMenu::ToggleFullscreen() {
    PlayOnce(*this, click);
    // The window mode is asked of Screen, not of a settings key; Refresh reads it from there too.
    Screen::SetFullScreen(!Screen::fullScreen());
    Refresh();
}

void SettingsMenu::NextOnScreenControls() {
    PlayOnce(*this, click);
    const int choices = ProgressKeys::kOnScreenControlsChoices;
    // The remainder wraps the last choice back to 0. Choice has to stay below `choices`, since
    // Refresh uses it as an index into the label texts.
    const int next = (ProgressKeys::OnScreenControls.Choice(choices) + 1) % choices;
    ProgressKeys::OnScreenControls.Set(next);
    Refresh();
}

void SettingsMenu::ToggleSpeedUnits() {
    PlayOnce(*this, click);
    // Any stored value other than 1 counts as km/h and so turns into 1, mph.
    ProgressKeys::SpeedUnits.Set(ProgressKeys::SpeedUnits.Get() == 1 ? 0 : 1);
    Refresh();
}

void SettingsMenu::ToggleGhost() {
    PlayOnce(*this, click);
    // Any value other than 0 counts as on and turns into 0.
    ProgressKeys::GhostEnabled.Set(ProgressKeys::GhostEnabled.Get() == 0 ? 1 : 0);
    Refresh();
}

// Any value but 1 shows as "Personalised" in Refresh, so the first press from such a value stores
// 1.
void SettingsMenu::TogglePersonalisedAds() {
    PlayOnce(*this, click);
    // 1 asks for non-personalised ads; 2 is the player's yes to personalised ones.
    ProgressKeys::AdmobGdpr.Set(ProgressKeys::AdmobGdpr.Get() == 1 ? 2 : 1);
    Refresh();
}

// Only starts the wait; OnUpdate finishes it. Calling it again while a control waits moves the
// wait to the new control, whereas an unknown name returns early and leaves an earlier wait as it
// was.
void SettingsMenu::Remap(std::string control) {
    PlayOnce(*this, click);
    TouchControls::Control which;
    if (!TouchControls::ControlFromName(control, which)) return;
    remapping_ = static_cast<int>(which);
    remapFrame_ = Time::frameCount();
    Say("Press a key for " + control + " (Escape keeps " +
        std::string(Input::KeyName(TouchControls::Key(which))) + ")");
}

// Erases nothing: it only raises the question, and ResetYes does the work.
void SettingsMenu::ResetProgress() {
    PlayOnce(*this, click);
    Show(resetDialog);
}

void SettingsMenu::ResetNo() {
    PlayOnce(*this, click);
    Hide(resetDialog);
}

// ApplyStored has to follow DeleteAll, so that it works from the emptied settings and not from the
// old key choices. The scene load comes last, once the stored data is gone.
void SettingsMenu::ResetYes() {
    PlayOnce(*this, click);
    StoredRecordings::RemoveAll();
    StoredSettings::DeleteAll();
    KeyBindings::ApplyStored();
    Hide(resetDialog);
    // From the first scene, as a fresh install starts: the privacy question comes again.
    SceneManager::LoadScene(firstScene);
}

// Rewrites all labels, not just the one that changed, so a handler need not know which label
// belongs to its setting.
void SettingsMenu::Refresh() {
    SetLabel(masterLabel, Percent(ProgressKeys::VolumeMaster.Get()));
    SetLabel(musicLabel, Percent(ProgressKeys::VolumeMusic.Get()));
    SetLabel(effectsLabel, Percent(ProgressKeys::VolumeEffects.Get()));
    SetLabel(fullscreenLabel, OnOff(Screen::fullScreen()));
    static const char* const kControls[ProgressKeys::kOnScreenControlsChoices] = {
        "Automatic", "Always", "Never"};
    SetLabel(controlsLabel,
             kControls[ProgressKeys::OnScreenControls.Choice(ProgressKeys::kOnScreenControlsChoices)]);
    SetLabel(unitsLabel, ProgressKeys::SpeedUnits.Get() == 1 ? "mph" : "km/h");
    SetLabel(ghostLabel, OnOff(ProgressKeys::GhostEnabled.Get() != 0));
    SetLabel(adsLabel, ProgressKeys::AdmobGdpr.Get() == 1 ? "Non-personalised" : "Personalised");
    // Label i shows the control whose enum value is i, so the order of keyLabels in the scene must
    // follow that enum. The loop ends at the shorter of the two, so spare labels keep their text.
    for (std::size_t i = 0; i < keyLabels.size() && i < TouchControls::kControlCount; ++i) {
        const auto control = static_cast<TouchControls::Control>(i);
        SetLabel(keyLabels[i], std::string(Input::KeyName(TouchControls::Key(control))));
    }
}

// An empty text clears the line, which is how Open and a cancelled key change remove an old
// message.
void SettingsMenu::Say(const std::string& text) {
    SetLabel(hint, text);
}

// Step, Refresh, Say and the input state are internal and stay off this list.
void SettingsMenu::Describe(ClassBuilder<SettingsMenu>& c) {
    c.Field("panel", &SettingsMenu::panel)
        .Field("menuPanel", &SettingsMenu::menuPanel)
        .Field("menuController", &SettingsMenu::menuController)
        .Field("resetDialog", &SettingsMenu::resetDialog)
        .Field("masterLabel", &SettingsMenu::masterLabel)
        .Field("musicLabel", &SettingsMenu::musicLabel)
        .Field("effectsLabel", &SettingsMenu::effectsLabel)
        .Field("fullscreenLabel", &SettingsMenu::fullscreenLabel)
        .Field("controlsLabel", &SettingsMenu::controlsLabel)
        .Field("unitsLabel", &SettingsMenu::unitsLabel)
        .Field("ghostLabel", &SettingsMenu::ghostLabel)
        .Field("adsLabel", &SettingsMenu::adsLabel)
        .Field("keyLabels", &SettingsMenu::keyLabels)
        .Field("hint", &SettingsMenu::hint)
        .Field("firstScene", &SettingsMenu::firstScene)
        .Field("click", &SettingsMenu::click)
        .Operation("Open", &SettingsMenu::Open)
        .Operation("Back", &SettingsMenu::Back)
        .Operation("Louder", &SettingsMenu::Louder)
        .Operation("Quieter", &SettingsMenu::Quieter)
        .Operation("ToggleFullscreen", &SettingsMenu::ToggleFullscreen)
        .Operation("NextOnScreenControls", &SettingsMenu::NextOnScreenControls)
        .Operation("ToggleSpeedUnits", &SettingsMenu::ToggleSpeedUnits)
        .Operation("ToggleGhost", &SettingsMenu::ToggleGhost)
        .Operation("TogglePersonalisedAds", &SettingsMenu::TogglePersonalisedAds)
        .Operation("Remap", &SettingsMenu::Remap)
        .Operation("ResetProgress", &SettingsMenu::ResetProgress)
        .Operation("ResetYes", &SettingsMenu::ResetYes)
        .Operation("ResetNo", &SettingsMenu::ResetNo);
}

}  // namespace od
