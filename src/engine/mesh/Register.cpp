/*
 * Puts both mesh component types into the caller's registry, each under its own class name.
 */
#include "engine/mesh/Register.h"

#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"

namespace od::engine {

void RegisterMeshComponents(Registry& registry) {
    registry.Add<MeshFilter>("MeshFilter");
    registry.Add<MeshRenderer>("MeshRenderer");
}

}  // namespace od::engine
