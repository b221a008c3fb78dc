/*
 * Declares the one call that enters the front-end components in a registry.
 */
#pragma once

#include "platform/Registry.h"

namespace od {

void RegisterFrontend(Registry& registry);

}  // namespace od
