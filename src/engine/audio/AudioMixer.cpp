#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <string>

#include "platform/Time.h"

namespace od::engine {

namespace {
// Real time is sampled once per frame; this only absorbs rounding in the length sums.
constexpr double kEndTolerance = 1e-9;
}  // namespace

AudioMixer& AudioMixer::Global() {
    static AudioMixer mixer;
    return mixer;
}

SoundEvent* AudioMixer::EventOf(const Voice& v) {
    if (v.logIndex < logBase_) return nullptr;
    return &log_[v.logIndex - logBase_];
}

void AudioMixer::Advance() {
    const double now = Time::realtimeSinceStartup();
    // A clock that went back belongs to a new run: count from there.
    const double dt = std::max(0.0, now - lastAdvance_);
    lastAdvance_ = now;
    for (Voice& v : voices_)
        if (!v.held) v.played += dt;
    for (std::size_t i = 0; i < voices_.size();) {
        const Voice& v = voices_[i];
        if (!v.held && !v.loop && v.played + kEndTolerance >= v.length) {
            End(i, SoundEvent::End::Finished);
            continue;
        }
        ++i;
    }
}

void AudioMixer::End(std::size_t voiceIndex, SoundEvent::End how) {
    const Voice v = voices_[voiceIndex];
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(voiceIndex));
    if (SoundEvent* e = EventOf(v)) {
        e->end = how;
        // A finished clip ended when its last sample played, which may lie before now.
        e->endRealTime = how == SoundEvent::End::Finished
                             ? lastAdvance_ - (v.played - static_cast<double>(v.length))
                             : lastAdvance_;
    }
    if (how != SoundEvent::End::Finished && backend_) backend_->Stop(v.id);
}

std::uint64_t AudioMixer::Start(const Request& r) {
    Advance();
    const bool held = paused_ && !r.ignorePause;
    const std::uint64_t id = nextVoice_++;
    SoundEvent e;
    e.voice = id;
    e.clip = r.clip.name;
    e.sourceObject = std::string(r.sourceObject);
    e.source = r.source;
    e.startRealTime = lastAdvance_;
    e.volume = r.volume;
    e.oneShot = r.oneShot;
    e.loop = r.loop;
    e.pausedAtStart = held;
    if (!held) e.audibleRealTime = lastAdvance_;
    log_.push_back(std::move(e));
    voices_.push_back({id, logBase_ + log_.size() - 1, r.source, r.clip.length, r.loop, r.oneShot,
                       r.ignorePause, held, 0.0});
    if (backend_) backend_->Start({id, r.clip.name, r.volume, r.loop, held});
    return id;
}

void AudioMixer::EndSource(HandleId source, SoundEvent::End how, bool oneShotsToo) {
    Advance();
    for (std::size_t i = 0; i < voices_.size();) {
        const Voice& v = voices_[i];
        if (v.source == source && (oneShotsToo || !v.oneShot)) {
            End(i, how);
            continue;
        }
        ++i;
    }
}

bool AudioMixer::IsSourcePlaying(HandleId source) const {
    const double dt = std::max(0.0, Time::realtimeSinceStartup() - lastAdvance_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        if (v.source != source) return false;
        const double played = v.played + (v.held ? 0.0 : dt);
        return v.loop || v.held || played + kEndTolerance < v.length;
    });
}

void AudioMixer::SetPaused(bool paused) {
    Advance();
    if (paused_ == paused) return;
    paused_ = paused;
    for (Voice& v : voices_) {
        if (v.ignorePause || v.held == paused) continue;
        v.held = paused;
        if (!paused) {
            if (SoundEvent* e = EventOf(v); e && !e->sounded()) e->audibleRealTime = lastAdvance_;
        }
        if (backend_) {
            if (paused)
                backend_->Pause(v.id);
            else
                backend_->Resume(v.id);
        }
    }
}

void AudioMixer::Update() {
    Advance();
}

std::vector<const SoundEvent*> AudioMixer::EventsOf(std::string_view clip) const {
    std::vector<const SoundEvent*> out;
    for (const SoundEvent& e : log_)
        if (e.clip == clip) out.push_back(&e);
    return out;
}

void AudioMixer::ClearLog() {
    logBase_ += log_.size();
    log_.clear();
}

void AudioMixer::Reset() {
    if (backend_)
        for (const Voice& v : voices_)
            backend_->Stop(v.id);
    voices_.clear();
    ClearLog();
    paused_ = false;
    lastAdvance_ = Time::realtimeSinceStartup();
}

}  // namespace od::engine
