#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "backends/desktop/Gamepads.h"
#include "backends/desktop/MenuFocus.h"
#include "backends/desktop/PointerRouter.h"
#include "engine/scene/World.h"
#include "platform/KeyCode.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

union SDL_Event;

namespace od::desktop {

// Everything a player does between two frames, gathered from SDL's events and handed to the game
// at the frame's input step: keys and pointer levels for od::Input, pointer presses and drags
// for the user interface, and the desktop's shortcuts: Escape (the back key) and a pad's Start
// pause a run, R resets the vehicle, Enter presses the default button of what is on screen.
// Losing the window's focus, or the pad in use, pauses a run too.
class DesktopInput {
public:
    // Window points to drawable pixels: SDL reports the pointer in points, +y down.
    struct Viewport {
        Vector2 windowSize;    // points
        Vector2 drawableSize;  // pixels
    };

    // `fromPlayer` false: the player's devices are ignored (screenshots must not depend on where
    // the mouse happens to be); the scenario's keys still reach the game.
    explicit DesktopInput(bool fromPlayer = true);

    void Handle(const SDL_Event& event, const Viewport& viewport);
    // The frame's input step, before the UI dispatch.
    void Apply(const engine::World& world, Vector2 screen);
    // While a full-screen ad covers the game, in place of Apply: true when the player closed it
    // (the back key, or a click or tap on its close button). Everything else is dropped, and
    // pointers held on the game let go: the game never sees what was meant for the ad.
    bool TakeAdClose(const Rect& closeButton);

    // The scenario player's keys (`key escape`, `key W`), held on top of the player's.
    void SetScenarioKey(KeyCode key, bool held) {
        if (held)
            scenarioKeys_.insert(key);
        else
            scenarioKeys_.erase(key);
    }
    void SetBackKeyHeld(bool held) { SetScenarioKey(KeyCode::Escape, held); }

    // The frame of the menus' focus, in pixels; none while nothing has the focus.
    std::optional<Rect> FocusFrame(const engine::World& world, Vector2 screen) {
        return focus_.FrameRect(world, screen);
    }
    // The button with the focus, or nullptr.
    const Button* Focused(const engine::World& world) { return focus_.Focused(world); }

private:
    struct PointerEvent {
        enum Kind { Down, Move, Up, Cancel } kind;
        int pointer;
        Vector2 position;
    };
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void FocusLost();
    void Finger(const SDL_Event& event, const Viewport& viewport);
    void PressShortcuts(const engine::World& world);
    // Arrows, Tab, a pad's d-pad and stick move the focus; Enter or A press it; the back key's
    // release presses the topmost panel's back button. Not while a car is being driven.
    void Navigate(const engine::World& world, Vector2 screen);

    bool fromPlayer_;
    PointerRouter router_;
    std::optional<Gamepads> pads_;  // only when the player's devices count
    std::vector<PointerEvent> pending_;
    std::set<KeyCode> held_, downSinceApply_, tapped_;
    Vector2 mouse_;
    std::array<bool, 3> mouseButtons_{};
    std::map<std::int64_t, int> fingerIds_;         // SDL's finger ids to pointer ids
    std::vector<std::pair<int, Vector2>> fingers_;  // on the screen, in the order they came
    int nextFinger_ = 1;
    std::set<KeyCode> scenarioKeys_;
    std::set<int> onAdClose_;   // pointers that went down on the ad's close button
    bool backPressed_ = false;  // Escape went down: the back key
    bool pauseRequested_ = false, resetRequested_ = false, defaultRequested_ = false;
    MenuFocus focus_;
    std::set<KeyCode> navigationHeld_;  // keyboard and pad keys of the menus, at the last frame
};

}  // namespace od::desktop
