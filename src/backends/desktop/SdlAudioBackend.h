#pragma once

#include <map>
#include <string>

#include "backends/desktop/VoiceMixer.h"
#include "engine/audio/AudioBackend.h"

namespace od::desktop {

// Real sound output through SDL audio: the mixer's voices played from the clip library's WAVE
// files, converted once per clip to the device's format. The global audio pause reaches it as
// Pause and Resume of each voice. Without a sound device it stays silent (one log line).
class SdlAudioBackend : public engine::AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool open() const { return device_ != 0; }

    void Start(const Voice& voice) override;
    void Pause(std::uint64_t voice) override;
    void Resume(std::uint64_t voice) override;
    void Stop(std::uint64_t voice) override;

private:
    static void Callback(void* self, unsigned char* stream, int bytes);
    VoiceMixer::Samples Load(const std::string& clip);

    unsigned device_ = 0;
    int rate_ = 0;
    VoiceMixer mixer_{2};
    std::map<std::string, VoiceMixer::Samples> clips_;  // converted samples by clip name
};

}  // namespace od::desktop
