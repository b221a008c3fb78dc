/*
 * Forwards the game's audio pause to the global mixer, which holds the flag.
 */
#include "platform/Audio.h"

#include "engine/audio/AudioMixer.h"

namespace od::Audio {

void SetPaused(bool paused) {
    engine::AudioMixer::Global().SetPaused(paused);
}
bool IsPaused() {
    return engine::AudioMixer::Global().paused();
}

}  // namespace od::Audio
