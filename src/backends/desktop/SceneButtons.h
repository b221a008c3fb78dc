#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/World.h"
#include "platform/Button.h"

namespace od::desktop {

// Live, interactable buttons in the order they are drawn, the topmost last.
std::vector<Button*> ButtonsInDrawingOrder(const engine::World& world);

// Operations of the run controllers' pause buttons: a key, a lost window focus or a lost
// gamepad pauses a run by pressing the button bound to one of them, exactly as a tap would.
inline const std::vector<std::string_view> kPauseOperations{"pauseFunction", "PauseButton"};
// The run controller's reset button (lifts the vehicle).
inline const std::vector<std::string_view> kResetOperations{"ResetCar1"};
// The pause menu's resume button: the back key on a paused run presses it.
inline const std::vector<std::string_view> kResumeOperations{"resumeFunction"};
// Buttons that open a store or web page: never pressed by a key, only by a deliberate tap.
inline const std::vector<std::string_view> kLinkOperations{
    "InHouseAd",  "InHouseAd2", "MoreAppsButton", "PP",           "RateUsButton", "RateUsLink",
    "rateusnow",  "ad1",        "ad2",            "bannerModead", "banneradLevel"};

// The live, interactable button whose bindings call one of `operations`, drawn topmost when
// several do; nullptr when none does (no run is going, or it is paused).
Button* ButtonBoundTo(const engine::World& world, const std::vector<std::string_view>& operations);

// True while on-screen driving controls are live: the keys then drive a car.
bool DrivingControlsLive(const engine::World& world);

// The button Enter presses: the first live, interactable button (in drawing order) of the
// topmost panel that opens no page, where the topmost panel is the nearest ancestor carrying an
// Image of the button drawn last. So a dialog's first button while a dialog is up, the menu's
// first button otherwise. nullptr when no such button is live (a panel of store links alone).
Button* DefaultButton(const engine::World& world);

// The live, interactable buttons of that topmost panel, in drawing order (the first one is the
// default button): what the keyboard and a pad move the focus among.
std::vector<Button*> TopPanelButtons(const engine::World& world);

// Operations of the buttons that go back from a screen or close a dialog: the back key and a
// pad's B press the one on the topmost panel. The main menu's exit dialog and the settings
// screen watch the back key themselves.
inline const std::vector<std::string_view> kBackOperations{
    "BackButtonFun", "BackButton", "Backtomode", "OkButtonClick", "no", "UnlockNoBtn",
    "CashOKBtnFun", "laterDialogButton", "rateuslater", "ResetNo"};

}  // namespace od::desktop
