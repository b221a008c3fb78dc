#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio/EngineNote.h"
#include "engine/audio/VoiceMixer.h"

namespace od::engine {

// The real sound output (the desktop's sound card, the headless WAVE recorder). The mixer
// decides what plays and tells the backend; voices that reach the end of their clip end in the
// backend on their own, so only early ends are sent as Stop.
class AudioBackend {
public:
    struct Voice {
        std::uint64_t id;
        std::string clip;  // a name of the clip library; unused for an engine
        float volume;      // 0..1
        bool loop;
        bool paused;  // starts held by the global audio pause
        VoiceMixer::Bus bus = VoiceMixer::Bus::Effects;
        std::optional<EngineCharacter> engine;  // a synthesised engine note instead of a clip
        std::uint32_t seed = 1;                 // of the engine's noise
    };

    virtual ~AudioBackend() = default;
    virtual void Start(const Voice& voice) = 0;
    virtual void Pause(std::uint64_t voice) = 0;
    virtual void Resume(std::uint64_t voice) = 0;
    virtual void Stop(std::uint64_t voice) = 0;
    // Volume (0..1) and side (-1 left .. 1 right) of a playing voice.
    virtual void SetLevel(std::uint64_t voice, float volume, float pan) = 0;
    // Revs (rev/min) and throttle (0..1) of an engine voice.
    virtual void SetEngine(std::uint64_t voice, float rpm, float throttle) = 0;
    virtual void SetBuses(float master, float music, float effects) = 0;
    // A full-screen ad covers the game: silence, every voice held where it is.
    virtual void SetSuspended(bool suspended) = 0;
};

}  // namespace od::engine
