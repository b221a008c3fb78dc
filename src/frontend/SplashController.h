#pragma once

#include "platform/Component.h"
#include "platform/Fields.h"

namespace od {

// The first scene: keeps the display on, shows itself for a while, then loads "Main Menu".
class SplashController : public Component {
public:
    static constexpr float kSplashSeconds = 3.5f;  // s of game time on screen

    void OnStart() override;
    void LoadSplash();

    static void Describe(ClassBuilder<SplashController>& c);
};

}  // namespace od
