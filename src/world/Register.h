/*
 * Declares the one function that registers the world's component types.
 */
#pragma once

#include "platform/Registry.h"

namespace od {

void RegisterWorld(Registry& registry);

}  // namespace od
