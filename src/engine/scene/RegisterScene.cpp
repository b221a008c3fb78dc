#include "engine/scene/RegisterScene.h"

#include "platform/Transform.h"

namespace od::engine {

void RegisterSceneComponents(Registry& registry) { registry.Add<Transform>("Transform"); }

}  // namespace od::engine
