#include "backends/desktop/SdlAudioBackend.h"

#include <SDL.h>

#include <iostream>

namespace od::desktop {

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "overdrive: no sound output (" << SDL_GetError() << ")\n";
        return;
    }
    SDL_AudioSpec want{};
    want.freq = engine::VoiceMixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;  // about 23 ms: short enough for clicks to feel immediate
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts, so the card plays the mix exactly as it is made.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        std::cerr << "overdrive: no sound output (" << SDL_GetError() << ")\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    backend->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::Locked(const std::function<void()>& change) {
    if (device_ == 0) return;
    // The callback runs on SDL's audio thread.
    SDL_LockAudioDevice(device_);
    change();
    SDL_UnlockAudioDevice(device_);
}

}  // namespace od::desktop
