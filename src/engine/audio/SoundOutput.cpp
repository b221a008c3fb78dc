/*
 * Passes voice commands on to one VoiceMixer, after turning clip names into sample buffers. Clips
 * are loaded once and kept by name, so voices that play the same clip share one buffer. Each
 * command changes the mixer inside Locked, which a subclass can wrap in its own lock; loading
 * stays outside it, so a slow file read never holds that lock.
 */
#include "engine/audio/SoundOutput.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ClipSamples.h"
#include "platform/Log.h"

namespace od::engine {

SoundOutput::SoundOutput() {
    // Converted up front, so the first click of a button does not wait for the disk.
    for (const std::string& name : ClipLibrary::Global().names())
        Load(name);
}

VoiceMixer::Samples SoundOutput::Load(const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    VoiceMixer::Samples samples;
    const ClipLibrary::Entry* entry = ClipLibrary::Global().Find(clip);
    if (entry && !entry->path.empty()) {
        std::string error;
        samples = LoadClipSamples(entry->path, kChannels, VoiceMixer::kRate, error);
        if (!samples) Log("Sound: cannot play clip \"" + clip + "\": " + error);
    }
    // A failed load is kept as an empty pointer too, so a bad clip is read and logged once, not at
    // every play. The mixer starts no voice for it.
    clips_[clip] = samples;
    return samples;
}

void SoundOutput::Start(const Voice& voice) {
    if (voice.engine) {
        Locked([&] {
            mixer_.StartEngine(voice.id, *voice.engine, voice.seed, voice.volume, voice.paused);
        });
        // An engine voice is synthesised and has no clip to load.
        return;
    }
    VoiceMixer::Samples samples = Load(voice.clip);
    Locked([&] {
        // Moves only this local pointer; clips_ keeps its own reference to the samples.
        mixer_.Start(voice.id, std::move(samples), voice.volume, voice.loop, voice.paused,
                     voice.bus);
    });
}

void SoundOutput::Pause(std::uint64_t voice) {
    Locked([&] { mixer_.Pause(voice); });
}

void SoundOutput::Resume(std::uint64_t voice) {
    Locked([&] { mixer_.Resume(voice); });
}

void SoundOutput::Stop(std::uint64_t voice) {
    Locked([&] { mixer_.Stop(voice); });
}

void SoundOutput::SetLevel(std::uint64_t voice, float volume, float pan) {
    Locked([&] { mixer_.SetLevel(voice, volume, pan); });
}

void SoundOutput::SetEngine(std::uint64_t voice, float rpm, float throttle) {
    Locked([&] { mixer_.SetEngine(voice, rpm, throttle); });
}

void SoundOutput::SetBuses(float master, float music, float effects) {
    Locked([&] { mixer_.SetBuses(master, music, effects); });
}

void SoundOutput::SetSuspended(bool suspended) {
    Locked([&] { mixer_.SetSuspended(suspended); });
}

}  // namespace od::engine
