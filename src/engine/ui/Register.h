#pragma once

#include "platform/Registry.h"

namespace od::engine {

// Text, Image, Button, Toggle, RectTransform, Canvas, DragEvents.
void RegisterUiComponents(Registry& registry);

}  // namespace od::engine
