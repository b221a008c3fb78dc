#pragma once

#include "platform/Vector2.h"

namespace od {

// What a drag event carries: where the pointer is and how far it moved since the last event.
struct PointerEventData {
    Vector2 position;  // screen pixels, +y up
    Vector2 delta;     // pixels since the previous drag event
};

}  // namespace od
