#pragma once

#include "platform/Registry.h"

namespace od::engine {

// MeshFilter, MeshRenderer.
void RegisterMeshComponents(Registry& registry);

}  // namespace od::engine
