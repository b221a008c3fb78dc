#pragma once

#include "platform/Registry.h"

namespace od::engine {

// AudioSource.
void RegisterAudioComponents(Registry& registry);

}  // namespace od::engine
