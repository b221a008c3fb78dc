/*
 * Adds the particle system component to a registry by name.
 */
#include "engine/fx/Register.h"

#include "platform/ParticleSystem.h"

namespace od::engine {

void RegisterFxComponents(Registry& registry) {
    registry.Add<ParticleSystem>("ParticleSystem");
}

}  // namespace od::engine
