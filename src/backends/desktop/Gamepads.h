#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "platform/KeyCode.h"

union SDL_Event;
struct _SDL_GameController;

namespace od::desktop {

// The game controllers plugged in now, through SDL's game-controller interface (any pad with a
// known mapping), plugged in or out while the game runs. A pad drives through the same keys a
// keyboard does: triggers gas and brake, the left stick (or the d-pad) steers, A is nitro, B
// the back key; Start pauses a run.
class Gamepads {
public:
    static constexpr float kTriggerThreshold = 0.25f;  // of full travel
    static constexpr float kStickThreshold = 0.35f;    // of full deflection

    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Handles plug and unplug events and Start; true when a pad in use was unplugged (a run
    // pauses).
    bool Handle(const SDL_Event& event);

    // The keys the pads hold down now.
    std::set<KeyCode> HeldKeys() const;
    // Start went down on some pad since the last call.
    bool TakeStartPress();

    std::size_t connected() const { return pads_.size(); }

private:
    struct Pad {
        _SDL_GameController* controller;
        std::int32_t instance;
    };
    void Open(int deviceIndex);

    std::vector<Pad> pads_;
    bool startPressed_ = false;
};

}  // namespace od::desktop
