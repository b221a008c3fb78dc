#pragma once

#include "platform/Registry.h"

namespace od::engine {

// The components every object model needs: the Transform.
void RegisterSceneComponents(Registry& registry);

}  // namespace od::engine
