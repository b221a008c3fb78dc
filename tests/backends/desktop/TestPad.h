#pragma once

#include <SDL.h>

namespace od::desktop {

// How a pad made by SDL itself (a virtual game controller) is described to SDL: every axis and
// button a game controller has.
inline SDL_VirtualJoystickDesc TestPadDescription() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    return desc;
}

}  // namespace od::desktop
