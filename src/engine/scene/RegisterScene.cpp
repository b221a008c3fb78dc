/*
 * Adds the transform, camera and sprite renderer classes to the given registry under their lookup
 * names.
 */
#include "engine/scene/RegisterScene.h"

#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"

namespace od::engine {

void RegisterSceneComponents(Registry& registry) {
    registry.Add<Transform>("Transform");
    registry.Add<Camera>("Camera");
    registry.Add<SpriteRenderer>("SpriteRenderer");
}

}  // namespace od::engine
