/*
 * Declares the call that adds the level-mode components to a registry.
 */
#pragma once

#include "platform/Registry.h"

namespace od {

void RegisterLevelmode(Registry& registry);

}  // namespace od
