#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/EngineNote.h"

namespace od::engine {

// The sample side of the sound: the voices that sound now, added up into an output buffer, on
// two buses (music, effects) under a master volume, with a limiter so that nothing clips. Both
// the desktop's sound card and the headless WAVE recorder play through it, so a recording is
// what a player hears. Plain data with no device; the caller serialises calls (the desktop's
// audio callback holds the device lock).
class VoiceMixer {
public:
    static constexpr int kRate = 44100;  // frames per second of every output

    // A clip's samples in the output's layout: interleaved, `channels` per frame, at the output
    // rate, -1..1.
    using Samples = std::shared_ptr<const std::vector<float>>;
    enum class Bus { Effects, Music };

    explicit VoiceMixer(int channels, int rate = kRate) : channels_(channels), rate_(rate) {}

    void Start(std::uint64_t id, Samples samples, float volume, bool loop, bool paused,
               Bus bus = Bus::Effects);
    // A synthesised engine note, looping until stopped; it starts at idle and silent.
    void StartEngine(std::uint64_t id, const EngineCharacter& character, std::uint32_t seed,
                     float volume, bool paused);
    void Pause(std::uint64_t id);
    void Resume(std::uint64_t id);
    void Stop(std::uint64_t id);
    void StopAll() { voices_.clear(); }
    // A voice's volume (0..1) and side (-1 left .. 1 right), reached over the next Mix call.
    void SetLevel(std::uint64_t id, float volume, float pan);
    // An engine voice's revs (rev/min) and throttle (0..1), reached over the next Mix call.
    void SetEngine(std::uint64_t id, float rpm, float throttle);
    void SetBuses(float master, float music, float effects);
    // While suspended (a full-screen ad covers the game) the output is silent and every voice
    // stands where it is.
    void SetSuspended(bool suspended) { suspended_ = suspended; }

    // Writes `frames` frames of output. Voices that reach their end (and do not loop) end here.
    void Mix(float* out, int frames);

    std::size_t voices() const { return voices_.size(); }
    int channels() const { return channels_; }
    int rate() const { return rate_; }

private:
    struct Ramp {
        float from = 0, to = 0;
        float At(float share) const { return from + (to - from) * share; }
        void Settle() { from = to; }
    };
    struct Voice {
        std::uint64_t id;
        Samples samples;                  // empty for an engine
        std::optional<EngineNote> engine;  // the synthesised note, if it is one
        std::size_t position = 0;          // next sample (not frame) of a clip
        Ramp volume, pan, rpm, throttle;
        bool loop = false;
        bool paused = false;
        bool engineSet = false;  // an engine's revs were given
        Bus bus = Bus::Effects;
    };
    Voice* Find(std::uint64_t id);
    void Add(Voice voice);
    void MixVoice(Voice& v, float* out, int frames, float busVolume);
    void Limit(float* out, int frames);

    int channels_;
    int rate_;
    std::vector<Voice> voices_;
    float master_ = 1, music_ = 1, effects_ = 1;
    bool suspended_ = false;
    float limiterGain_ = 1;
};

}  // namespace od::engine
