#include "backends/desktop/SdlAudioBackend.h"

#include <SDL.h>

#include <iostream>

#include "engine/audio/ClipLibrary.h"

namespace od::desktop {

namespace {

// Holds the device lock for a scope: the callback runs on SDL's audio thread.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(d_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID d_;
};

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "overdrive: no sound output (" << SDL_GetError() << ")\n";
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms: short enough for clicks to feel immediate
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        std::cerr << "overdrive: no sound output (" << SDL_GetError() << ")\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = have.freq;
    // Converted up front, so the first click of a button does not wait for the disk.
    for (const std::string& name : engine::ClipLibrary::Global().names())
        Load(name);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * 2);
    backend->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

VoiceMixer::Samples SdlAudioBackend::Load(const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    VoiceMixer::Samples samples;
    const engine::ClipLibrary::Entry* entry = engine::ClipLibrary::Global().Find(clip);
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (entry && !entry->path.empty() &&
        SDL_LoadWAV(entry->path.c_str(), &wav, &data, &length) != nullptr) {
        // One conversion per clip, to the device's layout, so the callback only adds.
        SDL_AudioStream* stream =
            SDL_NewAudioStream(wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, rate_);
        if (stream && SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 &&
            SDL_AudioStreamFlush(stream) == 0) {
            auto out = std::make_shared<std::vector<float>>(
                static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
            const int got = SDL_AudioStreamGet(stream, out->data(),
                                               static_cast<int>(out->size() * sizeof(float)));
            out->resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0);
            samples = std::move(out);
        }
        if (stream) SDL_FreeAudioStream(stream);
        SDL_FreeWAV(data);
    }
    if (!samples) std::cerr << "overdrive: cannot play clip \"" << clip << "\"\n";
    clips_[clip] = samples;
    return samples;
}

void SdlAudioBackend::Start(const Voice& voice) {
    if (device_ == 0) return;
    VoiceMixer::Samples samples = Load(voice.clip);
    DeviceLock lock(device_);
    mixer_.Start(voice.id, std::move(samples), voice.volume, voice.loop, voice.paused);
}

void SdlAudioBackend::Pause(std::uint64_t voice) {
    if (device_ == 0) return;
    DeviceLock lock(device_);
    mixer_.Pause(voice);
}

void SdlAudioBackend::Resume(std::uint64_t voice) {
    if (device_ == 0) return;
    DeviceLock lock(device_);
    mixer_.Resume(voice);
}

void SdlAudioBackend::Stop(std::uint64_t voice) {
    if (device_ == 0) return;
    DeviceLock lock(device_);
    mixer_.Stop(voice);
}

}  // namespace od::desktop
