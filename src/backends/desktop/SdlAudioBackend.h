#pragma once

#include <functional>

#include "engine/audio/SoundOutput.h"

namespace od::desktop {

// Real sound output through SDL audio: the engine's sound output (the same mix a headless
// recording holds) played on the sound card, which SDL converts to if it wants another format.
// The global audio pause reaches it as Pause and Resume of each voice. Without a sound device
// it stays silent (one log line).
class SdlAudioBackend : public engine::SoundOutput {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool open() const { return device_ != 0; }

protected:
    void Locked(const std::function<void()>& change) override;

private:
    static void Callback(void* self, unsigned char* stream, int bytes);

    unsigned device_ = 0;
};

}  // namespace od::desktop
