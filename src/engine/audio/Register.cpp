/*
 * Registers the audio source component under the name "AudioSource".
 */
#include "engine/audio/Register.h"

#include "platform/AudioSource.h"

namespace od::engine {

void RegisterAudioComponents(Registry& registry) {
    registry.Add<AudioSource>("AudioSource");
}

}  // namespace od::engine
