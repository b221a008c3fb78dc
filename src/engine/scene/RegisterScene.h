#pragma once

#include "platform/Registry.h"

namespace od::engine {

// The components every object model needs: the Transform, and the views a renderer reads
// (cameras and world sprites).
void RegisterSceneComponents(Registry& registry);

}  // namespace od::engine
