#pragma once

#include "platform/Vector3.h"

namespace od::engine {

// Where a sound at a world position is heard from the listener (the first active camera): its
// loudness (1 within a few metres, falling with distance) and side (-1 left .. 1 right, kept
// short of a full side so one ear never goes deaf). Without a camera everything is heard fully
// and in the middle.
struct Placement {
    float gain = 1;
    float pan = 0;
};
Placement PlaceFromListener(Vector3 position);

}  // namespace od::engine
