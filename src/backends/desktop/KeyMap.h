#pragma once

#include <cstdint>

#include "platform/KeyCode.h"

namespace od::desktop {

// The game's key for an SDL key code (SDL_Keycode); KeyCode::None for keys the game has no
// name for. The keypad's Enter is Return; a phone's back key (AC Back) is Escape, as it reaches
// the game on a phone.
KeyCode KeyCodeFromSdl(std::int32_t sdlKey);

}  // namespace od::desktop
