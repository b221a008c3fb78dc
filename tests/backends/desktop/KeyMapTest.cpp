#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "backends/desktop/KeyMap.h"

namespace od::desktop {
namespace {

TEST(KeyMap, SdlKeysBecomeTheGamesKeys) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode game;
    };
    const Case cases[] = {
        {SDLK_w, KeyCode::W},  // letters share their codes
        {SDLK_n, KeyCode::N},
        {SDLK_7, KeyCode::Alpha7},        // so do digits
        {SDLK_ESCAPE, KeyCode::Escape},   // the back key
        {SDLK_AC_BACK, KeyCode::Escape},  // a phone's back key arrives the same way
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return},  // either Enter presses the default button
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_UP, KeyCode::UpArrow},  // arrows have codes of their own
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_F12, KeyCode::F12},
        {SDLK_CAPSLOCK, KeyCode::None},  // keys the game has no name for
        {SDLK_KP_5, KeyCode::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeFromSdl(c.sdl), c.game) << SDL_GetKeyName(c.sdl);
}

TEST(KeyMap, KeysAreCaptionedAsKeycapsSayThem) {
    const std::pair<KeyCode, std::string> cases[] = {
        {KeyCode::W, "W"},
        {KeyCode::Alpha7, "7"},
        {KeyCode::Space, "Space"},
        {KeyCode::LeftShift, "Shift"},
        {KeyCode::UpArrow, "\u2191"},
        {KeyCode::F5, "F5"},
        {KeyCode::RightControl, "Ctrl"},
        {KeyCode::None, ""},
    };
    for (const auto& [key, caption] : cases)
        EXPECT_EQ(KeyCaption(key), caption) << static_cast<int>(key);
}

// The caption follows a rebinding; a control bound to None shows its second key alone.
TEST(KeyMap, DrivingButtonsAreCaptionedWithTheirKeysNow) {
    using Control = TouchControls::Control;
    EXPECT_EQ(DrivingKeysCaption(Control::Gas), "W / \u2191");
    EXPECT_EQ(DrivingKeysCaption(Control::Handbrake), "Space");
    TouchControls::SetKey(Control::Gas, KeyCode::I);
    EXPECT_EQ(DrivingKeysCaption(Control::Gas), "I / \u2191");
    TouchControls::SetKey(Control::Gas, KeyCode::None);
    EXPECT_EQ(DrivingKeysCaption(Control::Gas), "\u2191");
    TouchControls::SetKey(Control::Gas, TouchControls::DefaultKey(Control::Gas));
}

}  // namespace
}  // namespace od::desktop
