/*
 * Declares the one call that registers the ad components.
 */
#pragma once

#include "platform/Registry.h"

namespace od {

void RegisterAds(Registry& registry);

}  // namespace od
