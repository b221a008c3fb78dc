#pragma once

#include <functional>
#include <string_view>

#include "platform/SceneObject.h"

namespace od::engine {

// Where od::InstantiateTemplate gets a detached instance of a named template (the scene
// loader's template library); the copy placed in the scene is made from it.
void SetTemplateBuilder(std::function<SceneObject*(std::string_view)> builder);

}  // namespace od::engine
