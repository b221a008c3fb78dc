#pragma once

#include <string>

#include "platform/KeyCode.h"
#include "platform/TouchControls.h"

// The player's keys for the driving controls, kept in "KeyGas" .. "KeyNitro" and handed to the
// on-screen controls, which every scene's keyboard driving goes through.
namespace od::KeyBindings {

// The stored keys, or the defaults where none is stored, made the controls' keys.
void ApplyStored();

// Binds `key` to `control` and stores it. A key that another control has as its rebindable key
// swaps with this one; Escape (the back key) and another control's fixed second key are refused.
// Returns "" or, for the settings screen, why the key was refused.
std::string Bind(TouchControls::Control control, KeyCode key);

}  // namespace od::KeyBindings
