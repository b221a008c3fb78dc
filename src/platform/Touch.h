#pragma once

#include "platform/Vector2.h"

namespace od {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during this frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, +y up
    Vector2 deltaPosition;  // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace od
