#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"
#include "platform/Input.h"
#include "platform/KeyCode.h"
#include "platform/Touch.h"
#include "platform/Vector2.h"

namespace od::engine {

// Turns the backend's device levels into the per-frame states the game reads through
// od::Input: key and button edges against the previous frame, touch phases and movement, and
// the pointer simulated from the primary touch on touch screens.
class InputSystem {
public:
    static constexpr float kPointerAxisScale = 0.1f;  // axis units per pixel
    // A pad's stick or trigger counts as used when it crosses this share of its travel.
    static constexpr float kPadUseThreshold = 0.5f;

    static InputSystem& Global();

    // Once per frame, before any frame update. A tapped key counts as held for this frame.
    void Sample(const InputState& state);
    // Back to no input at all (a new run, tests).
    void Reset();

    bool key(KeyCode k) const { return held_.count(k) != 0; }
    bool keyDown(KeyCode k) const { return held_.count(k) && !previousHeld_.count(k); }
    bool keyUp(KeyCode k) const { return !held_.count(k) && previousHeld_.count(k); }
    KeyCode anyKeyDown() const {
        for (KeyCode k : held_)
            if (!previousHeld_.count(k)) return k;
        return KeyCode::None;
    }
    float axis(std::string_view name);
    bool mouseButton(int b) const { return InRange(b) && buttons_[b]; }
    bool mouseButtonDown(int b) const { return InRange(b) && buttons_[b] && !previousButtons_[b]; }
    bool mouseButtonUp(int b) const { return InRange(b) && !buttons_[b] && previousButtons_[b]; }
    Vector2 mousePosition() const { return pointer_; }
    Vector2 pointerDelta() const { return pointerDelta_; }
    const std::vector<Touch>& touches() const { return touches_; }
    // The gamepad's driving axes of this frame, raw (the vehicle package applies its dead zone).
    const InputState::Pad& pad() const { return pad_; }
    Input::InputKind lastKind() const { return lastKind_; }
    // A press that reaches the game outside the sampled levels (a scripted tap on a button).
    void NoteUse(Input::InputKind kind) { lastKind_ = kind; }

private:
    static bool InRange(int b) { return b >= 0 && b < 3; }
    void SampleTouches(const std::vector<InputState::Finger>& fingers);
    void SampleKind(const InputState::Pad& previousPad);

    std::set<KeyCode> held_, previousHeld_;
    std::array<bool, 3> buttons_{}, previousButtons_{};
    Vector2 pointer_, pointerDelta_;
    bool pointerKnown_ = false;
    std::vector<Touch> touches_;
    InputState::Pad pad_;
    Input::InputKind lastKind_ = Input::InputKind::Touch;
    std::set<std::string, std::less<>> unknownAxesLogged_;
};

// Scenario files and settings name keys as the enum does ("Escape", "LeftArrow", "N").
// KeyCode::None for an unknown name.
KeyCode KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);

}  // namespace od::engine
