/*
 * Adds up the playing voices into one interleaved buffer and limits the sum. Commands change a
 * voice found by its id, and an unknown id is ignored; level and engine settings only set a ramp's
 * target, which the next Mix reaches. Mix clears the buffer, lets MixVoice add each unpaused
 * voice, drops clips that have ended and then runs Limit over the total. The limiter's gain
 * carries over between calls, so blocks must be mixed in playing order.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace od::engine {

namespace {
float Unit(float v) {
    // The finite test comes first because clamp would let a NaN through, and one NaN would spoil
    // the whole sum.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
// The limiter holds the sum below this (about -1 dBFS) and lets go over about 0.1 s.
constexpr float kCeiling = 0.89f;
// At 44,100 frames per second, 4410 frames are 0.1 s, the time the gain takes to climb from 0 to
// 1.
constexpr float kReleasePerFrame = 1.0f / 4410;
}  // namespace

// The pointer holds only until voices_ next grows or shrinks.
VoiceMixer::Voice* VoiceMixer::Find(std::uint64_t id) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

void VoiceMixer::Add(Voice voice) {
    // Starting an id that still plays replaces it, so an id names at most one voice.
    Stop(voice.id);
    voices_.push_back(std::move(voice));
}

void VoiceMixer::Start(std::uint64_t id, Samples samples, float volume, bool loop, bool paused,
                       Bus bus) {
    if (!samples || samples->empty()) {
        // Even with nothing to play, the old voice of this id ends, as it would on a normal start.
        Stop(id);
        return;
    }
    Voice v;
    v.id = id;
    v.samples = std::move(samples);
    // Both ends of the ramp are equal, so the clip begins at its volume with no fade-in.
    v.volume = {Unit(volume), Unit(volume)};
    v.loop = loop;
    v.paused = paused;
    v.bus = bus;
    Add(std::move(v));
}

void VoiceMixer::StartEngine(std::uint64_t id, const EngineCharacter& character,
                             std::uint32_t seed, float volume, bool paused) {
    Voice v;
    v.id = id;
    v.engine.emplace(character, seed);
    v.volume = {Unit(volume), Unit(volume)};
    v.loop = true;
    v.paused = paused;
    Add(std::move(v));
}

void VoiceMixer::Pause(std::uint64_t id) {
    if (Voice* v = Find(id)) v->paused = true;
}

void VoiceMixer::Resume(std::uint64_t id) {
    if (Voice* v = Find(id)) v->paused = false;
}

void VoiceMixer::Stop(std::uint64_t id) {
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
        voices_.end());
}

void VoiceMixer::SetLevel(std::uint64_t id, float volume, float pan) {
    if (Voice* v = Find(id)) {
        v->volume.to = Unit(volume);
        v->pan.to = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    }
}

void VoiceMixer::SetEngine(std::uint64_t id, float rpm, float throttle) {
    Voice* v = Find(id);
    // Clip voices have no revs or throttle and ignore this.
    if (!v || !v->engine) return;
    v->rpm.to = std::isfinite(rpm) ? std::max(0.0f, rpm) : 0.0f;
    v->throttle.to = Unit(throttle);
    // The first setting is where the note starts, not where it slides to.
    if (!v->engineSet) {
        v->rpm.Settle();
        v->throttle.Settle();
        // Later settings slide: after a first 900 rev/min, a call with 1200 glides from 900 to
        // 1200 over the next Mix.
        v->engineSet = true;
    }
}

void VoiceMixer::SetBuses(float master, float music, float effects) {
    master_ = Unit(master);
    music_ = Unit(music);
    effects_ = Unit(effects);
}

void VoiceMixer::MixVoice(Voice& v, float* out, int frames, float busVolume) {
    const float step = frames > 0 ? 1.0f / static_cast<float>(frames) : 0.0f;
    for (int f = 0; f < frames; ++f) {
        // Runs from 0 to just below 1: for four frames 0, 0.25, 0.5, 0.75. The target itself is
        // reached at the next block's first frame, through Settle below, so blocks join without a
        // jump.
        const float share = static_cast<float>(f) * step;
        const float gain = v.volume.At(share) * busVolume;
        // For example, pan 0.5 gives left 0.5 and right 1.
        const float pan = v.pan.At(share);
        // Balance: the centre plays both sides fully, a side fades the other out.
        const float left = std::min(1.0f, 1 - pan), right = std::min(1.0f, 1 + pan);
        float* frame = out + static_cast<std::size_t>(f) * channels_;
        if (v.engine) {
            const float s =
                gain * v.engine->Next(v.rpm.At(share), v.throttle.At(share), rate_);
            if (channels_ == 1) {
                frame[0] += s;
            } else {
                frame[0] += s * left;
                frame[1] += s * right;
            }
            continue;
        }
        const std::vector<float>& s = *v.samples;
        // Fewer samples left than one frame needs means the end. A clip that does not loop leaves
        // the rest of the block to the other voices.
        if (v.position + channels_ > s.size()) {
            if (!v.loop) break;
            v.position = 0;
        }
        for (int c = 0; c < channels_; ++c) {
            const float side = channels_ == 1 ? 1.0f : (c == 0 ? left : right);
            frame[c] += s[v.position++] * gain * side;
        }
    }
    // Paused voices do not get here, so their ramps wait for Resume.
    v.volume.Settle();
    v.pan.Settle();
    v.rpm.Settle();
    v.throttle.Settle();
}

void VoiceMixer::Limit(float* out, int frames) {
    for (int f = 0; f < frames; ++f) {
        float* frame = out + static_cast<std::size_t>(f) * channels_;
        float peak = 0;
        for (int c = 0; c < channels_; ++c)
            peak = std::max(peak, std::fabs(frame[c]));
        // The gain falls at once but recovers in small steps. A peak of 1.78 at gain 1 wants 0.89
        // / 1.78 = 0.5 and gets it in the same frame; quieter frames then raise it by 1/4410 each.
        // All channels share the gain, which keeps the stereo balance.
        const float wanted = peak * limiterGain_ > kCeiling ? kCeiling / peak : 1.0f;
        limiterGain_ = wanted < limiterGain_ ? wanted
                                             : std::min(wanted, limiterGain_ + kReleasePerFrame);
        for (int c = 0; c < channels_; ++c)
            frame[c] = std::clamp(frame[c] * limiterGain_, -1.0f, 1.0f);
    }
}

void VoiceMixer::Mix(float* out, int frames) {
    const std::size_t count = static_cast<std::size_t>(frames) * channels_;
    // Voices add to the buffer, so it must start at zero. This also makes the suspended output
    // silent, with positions and ramps left untouched.
    std::fill(out, out + count, 0.0f);
    if (suspended_) return;
    for (Voice& v : voices_) {
        if (v.paused) continue;
        MixVoice(v, out, frames, master_ * (v.bus == Bus::Music ? music_ : effects_));
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [this](const Voice& v) {
                                     // The same end test as in MixVoice, so a clip that finished
                                     // exactly with this block goes now. Engine voices loop and
                                     // have no samples, so they stay until Stop.
                                     return !v.loop && v.samples &&
                                            v.position + channels_ > v.samples->size();
                                 }),
                  voices_.end());
    Limit(out, frames);
}

}  // namespace od::engine
