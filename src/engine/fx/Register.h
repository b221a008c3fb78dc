#pragma once

#include "platform/Registry.h"

namespace od::engine {

// ParticleSystem.
void RegisterFxComponents(Registry& registry);

}  // namespace od::engine
