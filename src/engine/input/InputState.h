#pragma once

#include <array>
#include <set>
#include <vector>

#include "platform/KeyCode.h"
#include "platform/Vector2.h"

namespace od::engine {

// What a backend (headless runner, desktop player) knows about the devices at the moment it
// hands the state over, once per frame. Backend-neutral: no event queue, just levels.
struct InputState {
    struct Finger {
        int id = 0;
        Vector2 position;  // pixels, +y up
    };

    std::set<KeyCode> keysHeld;          // down now
    std::set<KeyCode> keysTapped;        // went down and up again since the last hand-over
    Vector2 mousePosition;               // pixels, origin lower left, +y up
    std::array<bool, 3> mouseButtons{};  // left, right, middle
    std::vector<Finger> fingers;         // on the screen now, the primary one first
    // A gamepad's driving axes as the device reports them, dead zone and all: the stick
    // -1 (left) .. 1 (right), the triggers 0..1.
    struct Pad {
        float steer = 0;
        float gas = 0;
        float brake = 0;
    } pad;
};

}  // namespace od::engine
