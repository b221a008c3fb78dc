#pragma once

#include <vector>

#include "engine/scene/World.h"
#include "platform/Canvas.h"

namespace od::desktop {

// The live canvases that are drawn on their own (none above them in the hierarchy), in the
// order they are drawn: lower sorting orders first, equal ones in hierarchy order. A nested
// canvas is drawn as part of its outer one. Everything under a canvas is drawn in hierarchy
// order, so the last element drawn is the one on top.
std::vector<const Canvas*> CanvasesInDrawingOrder(const engine::World& world);

}  // namespace od::desktop
