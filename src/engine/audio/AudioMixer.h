#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundEvent.h"
#include "platform/AudioClip.h"
#include "platform/Object.h"

namespace od::engine {

// Decides what sounds, in real time (audio does not follow the time scale), and keeps the
// sound log. It holds the global audio pause, so the flag outlives scene loads. Clip
// positions advance to Time::realtimeSinceStartup() at every call.
class AudioMixer {
public:
    struct Request {
        HandleId source;
        std::string_view sourceObject;
        AudioClip clip;
        float volume = 1;
        bool loop = false;
        bool oneShot = false;
        bool ignorePause = false;
        VoiceMixer::Bus bus = VoiceMixer::Bus::Effects;
        std::optional<EngineCharacter> engine;  // a synthesised engine note: loops, no clip
        std::uint32_t seed = 1;                 // of the engine's noise
    };

    // The stored volumes of the buses (0..1) and what an absent key reads as.
    static constexpr std::string_view kVolumeMaster = "VolumeMaster";
    static constexpr std::string_view kVolumeMusic = "VolumeMusic";
    static constexpr std::string_view kVolumeEffects = "VolumeEffects";
    static constexpr float kDefaultMaster = 0.8f;
    static constexpr float kDefaultMusic = 0.7f;
    static constexpr float kDefaultEffects = 1.0f;

    static AudioMixer& Global();

    // Starts a voice; returns its id (also the sound log entry's `voice`).
    std::uint64_t Start(const Request& request);
    // Ends the voices of a source: all of them, or only what Play() started.
    void EndSource(HandleId source, SoundEvent::End how, bool oneShotsToo);
    bool IsSourcePlaying(HandleId source) const;
    // Ends one voice, as Stop() would.
    void EndVoice(std::uint64_t voice);
    // A playing voice's volume (0..1, replacing the one it started with) and side (-1..1).
    void SetLevel(std::uint64_t voice, float volume, float pan);
    // Every voice of a source at `gain` times the volume it started with, on side `pan`: where
    // the source stands from the listener.
    void PlaceSource(HandleId source, float gain, float pan);
    // An engine voice's revs and throttle.
    void SetEngine(std::uint64_t voice, float rpm, float throttle);
    // A full-screen ad covers the game: nothing sounds, and nothing moves on, until it closes.
    void SetSuspended(bool suspended);

    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Once per frame: ends voices that reached the end of their clip, and follows the stored
    // bus volumes.
    void Update();

    // ---- The sound log ----
    const std::vector<SoundEvent>& log() const { return log_; }
    // Entries of one clip, in start order.
    std::vector<const SoundEvent*> EventsOf(std::string_view clip) const;
    // Forgets the log (voices go on; their later ends are no longer recorded).
    void ClearLog();
    std::size_t activeVoices() const { return voices_.size(); }

    // nullptr for none (headless without --audio-out). Not owned.
    void SetBackend(AudioBackend* backend);
    // Silences everything without logging, clears the log and the pause (start of a run, tests).
    void Reset();

private:
    struct Voice {
        std::uint64_t id;
        std::size_t logIndex;  // counts every entry ever logged; see logBase_
        HandleId source;
        float length;  // s; 0 = unknown, ends at the next update
        bool loop;
        bool oneShot;
        bool ignorePause;
        bool held;      // by the global pause
        double played;  // s of the clip heard so far
        float volume;   // as started, 0..1
    };

    void Advance();
    void End(std::size_t voiceIndex, SoundEvent::End how);
    SoundEvent* EventOf(const Voice& v);

    std::vector<Voice> voices_;
    std::vector<SoundEvent> log_;
    std::uint64_t nextVoice_ = 1;
    std::size_t logBase_ = 0;  // entries forgotten by ClearLog, so log_[logIndex - logBase_]
    double lastAdvance_ = 0;
    bool paused_ = false;
    bool suspended_ = false;
    AudioBackend* backend_ = nullptr;
    float buses_[3] = {-1, -1, -1};  // master, music, effects as last told to the backend
};

}  // namespace od::engine
