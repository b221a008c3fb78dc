/*
 * Declares the single call that registers the free-mode components.
 */
#pragma once

#include "platform/Registry.h"

namespace od {

void RegisterFreemode(Registry& registry);

}  // namespace od
