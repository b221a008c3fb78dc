#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "engine/input/InputState.h"
#include "platform/KeyCode.h"

union SDL_Event;
struct _SDL_GameController;

namespace od::desktop {

// The game controllers plugged in now, through SDL's game-controller interface (any pad with a
// known mapping), plugged in or out while the game runs. The triggers (gas, brake) and the left
// stick (steering) reach the game as axes, in proportion; the d-pad and a stick pushed well
// over press the arrow keys (for the menus), A is nitro, X the handbrake, B the back key; Start
// pauses a run and Y lifts the car back onto its wheels.
class Gamepads {
public:
    static constexpr float kStickThreshold = 0.35f;  // of full deflection: an arrow key

    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Handles plug and unplug events and Start; true when a pad in use was unplugged (a run
    // pauses).
    bool Handle(const SDL_Event& event);

    // The keys the pads hold down now.
    std::set<KeyCode> HeldKeys() const;
    // The driving axes as the pads report them now (no dead zone: the vehicle package's).
    engine::InputState::Pad Axes() const;
    // The keys a pad stands for in the menus, held now: the d-pad and the left stick as the
    // arrows, A as Enter. Only the menus' focus reads them; driving is HeldKeys'.
    std::set<KeyCode> MenuKeys() const;
    // Start, or Y, went down on some pad since the last call.
    bool TakeStartPress();
    bool TakeResetPress();

    std::size_t connected() const { return pads_.size(); }

private:
    struct Pad {
        _SDL_GameController* controller;
        std::int32_t instance;
    };
    void Open(int deviceIndex);

    std::vector<Pad> pads_;
    bool startPressed_ = false;
    bool resetPressed_ = false;
};

}  // namespace od::desktop
