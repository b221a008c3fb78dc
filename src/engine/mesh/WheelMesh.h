#pragma once

#include "platform/Mesh.h"

namespace od::engine {

// A wheel standing on y like a cylinder of diameter 2 × `radius` and height `width`: a dark
// tyre with rounded shoulders round a light rim whose spokes show it turning. Flat-shaded,
// one colour per vertex.
Mesh BuildWheel(float radius, float width, int segments = 20);

}  // namespace od::engine
