#pragma once

#include "platform/Input.h"

namespace od {

// How much of the on-screen driving buttons shows. The player chooses in the settings
// ("OnScreenControls": 0 automatic, 1 always, 2 never); in automatic mode the buttons fade out
// once keys or a gamepad drive and come back with a touch or a click, so a keyboard driver
// sees the road and a finger always finds its buttons.
class ControlsFade {
public:
    enum class Mode { Automatic = 0, Always = 1, Never = 2 };

    static constexpr float kFadeOutSeconds = 0.6f;
    static constexpr float kFadeInSeconds = 0.15f;

    // The stored choice; a value out of range is taken as the nearest one, as the settings
    // screen shows it.
    static Mode StoredMode();

    // `dt` real seconds later, with `last` the kind of input used last; returns the opacity,
    // 0..1. The first call after construction goes straight to where the buttons belong, so a
    // new scene does not fade them in front of the player.
    float Update(Mode mode, Input::InputKind last, float dt);
    float opacity() const { return opacity_; }

private:
    float opacity_ = 1;
    bool started_ = false;
};

}  // namespace od
