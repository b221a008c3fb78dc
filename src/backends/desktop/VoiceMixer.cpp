/*
 * Keeps a list of voices and adds them into an output buffer. The control methods edit the list by
 * id, ignoring an unknown one, while Mix moves each voice's position on and drops those that have
 * ended.
 */
#include "backends/desktop/VoiceMixer.h"

#include <algorithm>

namespace od::desktop {

VoiceMixer::Voice* VoiceMixer::Find(std::uint64_t id) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

void VoiceMixer::Start(std::uint64_t id, Samples samples, float volume, bool loop, bool paused) {
    // Keeps ids unique: a restart replaces the old voice, even if the new samples are empty.
    Stop(id);
    // Mix depends on this: a looping voice wraps to sample 0 and reads it unchecked.
    if (!samples || samples->empty()) return;
    voices_.push_back({id, std::move(samples), 0, std::clamp(volume, 0.0f, 1.0f), loop, paused});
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

void VoiceMixer::Mix(float* out, int frames) {
    const std::size_t count = static_cast<std::size_t>(frames) * channels_;
    std::fill(out, out + count, 0.0f);
    for (Voice& v : voices_) {
        if (v.paused) continue;
        const std::vector<float>& s = *v.samples;
        for (std::size_t i = 0; i < count; ++i) {
            // Checked before each read, so a loop shorter than the buffer repeats within it.
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += s[v.position++] * v.volume;
        }
    }
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(),
                       [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); }),
        voices_.end());
    // Clipped only after summing, so voices can cancel: 0.8 + 0.7 - 0.6 stays 0.9.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace od::desktop
