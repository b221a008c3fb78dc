#pragma once

#include <cstdint>
#include <string>

#include "platform/KeyCode.h"
#include "platform/TouchControls.h"

namespace od::desktop {

// The game's key for an SDL key code (SDL_Keycode); KeyCode::None for keys the game has no
// name for. The keypad's Enter is Return; a phone's back key (AC Back) is Escape, as it reaches
// the game on a phone.
KeyCode KeyCodeFromSdl(std::int32_t sdlKey);

// A key as a keycap would say it, short enough for a button's corner: "W", "7", "Space",
// "Shift", an arrow for the arrow keys; "" for None.
std::string KeyCaption(KeyCode key);
// The keys that drive `control` now, the player's own first ("W / ↑", "Space").
std::string DrivingKeysCaption(TouchControls::Control control);

}  // namespace od::desktop
