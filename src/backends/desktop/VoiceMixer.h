#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace od::desktop {

// The sound card's side of the audio backend: the voices that sound now, added up into the
// output buffer. Plain data with no device, so the audio thread's work can be tested; the
// caller serialises calls (the audio callback holds the device lock).
class VoiceMixer {
public:
    // A clip's samples in the output's layout: interleaved, `channels` per frame, at the output
    // rate, -1..1.
    using Samples = std::shared_ptr<const std::vector<float>>;

    explicit VoiceMixer(int channels) : channels_(channels) {}

    void Start(std::uint64_t id, Samples samples, float volume, bool loop, bool paused);
    void Pause(std::uint64_t id);
    void Resume(std::uint64_t id);
    void Stop(std::uint64_t id);
    void StopAll() { voices_.clear(); }

    // Writes `frames` frames of output: the sum of every voice that is not paused, each at its
    // volume, clipped to -1..1. Voices that reach their end (and do not loop) end here.
    void Mix(float* out, int frames);

    std::size_t voices() const { return voices_.size(); }
    int channels() const { return channels_; }

private:
    struct Voice {
        std::uint64_t id;
        Samples samples;
        std::size_t position;  // next sample (not frame) to play
        float volume;
        bool loop;
        bool paused;
    };
    Voice* Find(std::uint64_t id);

    int channels_;
    std::vector<Voice> voices_;
};

}  // namespace od::desktop
