/*
 * Translates SDL key codes into the game's keys, and the game's keys into short captions. Both
 * directions are stateless: contiguous ranges are handled by arithmetic, the remaining keys by a
 * switch. DrivingKeysCaption builds on KeyCaption, asking TouchControls for a control's two keys
 * on each call, so a changed binding shows the next time it is called.
 */
#include "backends/desktop/KeyMap.h"

#include <SDL.h>

#include "platform/Input.h"

namespace od::desktop {

// Keys that are not listed, such as the keypad's digits, come out as None, so callers must expect
// it.
KeyCode KeyCodeFromSdl(std::int32_t sdlKey) {
    // Letters, digits and the few control characters share their codes with the game's keys.
    if ((sdlKey >= SDLK_a && sdlKey <= SDLK_z) || (sdlKey >= SDLK_0 && sdlKey <= SDLK_9))
        return static_cast<KeyCode>(sdlKey);
    // The distance from F1 carries over: SDLK_F5 lies 4 past SDLK_F1 and becomes KeyCode::F1 + 4.
    // This holds only while F1 to F12 are consecutive in KeyCode.
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
    switch (sdlKey) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            return KeyCode::None;
    }
}

std::string KeyCaption(KeyCode key) {
    const int code = static_cast<int>(key);
    // Alpha7 is 7 past Alpha0 and gives '0' + 7, the character "7"; the digits in KeyCode must
    // stay consecutive for this.
    if (code >= static_cast<int>(KeyCode::Alpha0) && code <= static_cast<int>(KeyCode::Alpha9))
        return std::string(1, static_cast<char>('0' + code - static_cast<int>(KeyCode::Alpha0)));
    switch (key) {
        case KeyCode::UpArrow:
            return "\u2191";
        case KeyCode::DownArrow:
            return "\u2193";
        case KeyCode::LeftArrow:
            return "\u2190";
        case KeyCode::RightArrow:
            return "\u2192";
        // Left and right modifiers share a caption, so the text cannot be mapped back to one key.
        case KeyCode::LeftShift:
        case KeyCode::RightShift:
            return "Shift";
        case KeyCode::LeftControl:
        case KeyCode::RightControl:
            return "Ctrl";
        case KeyCode::LeftAlt:
        case KeyCode::RightAlt:
            return "Alt";
        case KeyCode::Return:
            return "Enter";
        case KeyCode::Backspace:
            return "Bksp";
        case KeyCode::Delete:
            return "Del";
        default:
            // Letters, Space, Tab, Escape and the function keys are among those that take their
            // caption from Input.
            return std::string(Input::KeyName(key));
    }
}

std::string DrivingKeysCaption(TouchControls::Control control) {
    std::string caption = KeyCaption(TouchControls::Key(control));
    const std::string second = KeyCaption(TouchControls::SecondKey(control));
    // The separator appears only between two captions: "W" and an arrow are joined by " / ", a
    // single one stands alone whichever key it belongs to, and two empty ones leave "".
    if (!second.empty()) caption += caption.empty() ? second : " / " + second;
    return caption;
}

}  // namespace od::desktop
