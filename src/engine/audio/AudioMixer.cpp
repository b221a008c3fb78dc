/*
 * Keeps the list of sounding voices and the log of what was played, and passes each change on to
 * the backend if there is one. Calls that start, end or pause voices first run Advance, which
 * moves clip positions to the present and ends finished voices, so later steps see current state.
 * A voice finds its log entry by a running index that survives clearing the log. Without a backend
 * the timing and the log work just the same.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <string>

#include "platform/StoredSettings.h"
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

// Returns nullptr once ClearLog has dropped the entry. The pointer is good only until the log
// grows or is cleared.
SoundEvent* AudioMixer::EventOf(const Voice& v) {
    if (v.logIndex < logBase_) return nullptr;
    return &log_[v.logIndex - logBase_];
}

void AudioMixer::Advance() {
    const double now = Time::realtimeSinceStartup();
    // A clock that went back belongs to a new run: count from there.
    const double dt = std::max(0.0, now - lastAdvance_);
    // Stored before any voice ends, because End computes end times from it.
    lastAdvance_ = now;
    for (Voice& v : voices_)
        if (!v.held) v.played += dt;
    for (std::size_t i = 0; i < voices_.size();) {
        const Voice& v = voices_[i];
        if (!v.held && !v.loop && v.played + kEndTolerance >= v.length) {
            // End erases this element and the next one slides into slot i, so i must not move on.
            End(i, SoundEvent::End::Finished);
            continue;
        }
        ++i;
    }
}

void AudioMixer::End(std::size_t voiceIndex, SoundEvent::End how) {
    // A copy, because the erase below would leave a reference pointing at another voice.
    const Voice v = voices_[voiceIndex];
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(voiceIndex));
    // For a finished 2.0 s clip with 2.1 s played at time 10.0, the logged end is 10.0 - 0.1 =
    // 9.9.
    if (SoundEvent* e = EventOf(v)) {
        e->end = how;
        // A finished clip ended when its last sample played, which may lie before now.
        e->endRealTime = how == SoundEvent::End::Finished
                             ? lastAdvance_ - (v.played - static_cast<double>(v.length))
                             : lastAdvance_;
    }
    // The backend ends finished clips by itself, so only early ends are sent.
    if (how != SoundEvent::End::Finished && backend_) backend_->Stop(v.id);
}

std::uint64_t AudioMixer::Start(const Request& r) {
    // Brings the clock to now first; otherwise the new voice would be credited with time from
    // before it started.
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
    // An engine note has no clip length to run out, so it must count as looping or the next
    // Advance would end it.
    const bool loop = r.loop || r.engine.has_value();
    // After 5 entries were cleared, the first new one gets index 5 + 1 - 1 = 5, which EventOf maps
    // back to log_[0].
    voices_.push_back({id, logBase_ + log_.size() - 1, r.source, r.clip.length, loop, r.oneShot,
                       r.ignorePause, held, 0.0, r.volume});
    if (backend_) backend_->Start({id, r.clip.name, r.volume, loop, held, r.bus, r.engine, r.seed});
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
    // Being const, this cannot call Advance, so it adds the time since then on the fly. A held
    // voice counts as playing.
    const double dt = std::max(0.0, Time::realtimeSinceStartup() - lastAdvance_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        if (v.source != source) return false;
        const double played = v.played + (v.held ? 0.0 : dt);
        return v.loop || v.held || played + kEndTolerance < v.length;
    });
}

void AudioMixer::EndVoice(std::uint64_t voice) {
    Advance();
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].id == voice) {
            End(i, SoundEvent::End::Stopped);
            return;
        }
    }
}

void AudioMixer::SetLevel(std::uint64_t voice, float volume, float pan) {
    if (!backend_) return;
    for (const Voice& v : voices_)
        if (v.id == voice) backend_->SetLevel(voice, volume, pan);
}

void AudioMixer::PlaceSource(HandleId source, float gain, float pan) {
    if (!backend_) return;
    // Scales the volume the voice started with, not its last level, so calls in every frame do not
    // compound.
    for (const Voice& v : voices_)
        if (v.source == source) backend_->SetLevel(v.id, v.volume * gain, pan);
}

void AudioMixer::SetEngine(std::uint64_t voice, float rpm, float throttle) {
    if (!backend_) return;
    for (const Voice& v : voices_)
        if (v.id == voice) backend_->SetEngine(voice, rpm, throttle);
}

void AudioMixer::SetSuspended(bool suspended) {
    if (suspended_ == suspended) return;
    suspended_ = suspended;
    if (backend_) backend_->SetSuspended(suspended);
}

void AudioMixer::SetBackend(AudioBackend* backend) {
    backend_ = backend;
    // No stored volume in 0..1 equals -1, so the Update below sends the volumes to the new
    // backend.
    buses_[0] = buses_[1] = buses_[2] = -1;
    if (backend_) backend_->SetSuspended(suspended_);
    Update();
}

void AudioMixer::SetPaused(bool paused) {
    // Time up to now must be counted under the old pause state before `held` changes.
    Advance();
    if (paused_ == paused) return;
    paused_ = paused;
    for (Voice& v : voices_) {
        if (v.ignorePause || v.held == paused) continue;
        v.held = paused;
        if (!paused) {
            // A voice that started under the pause is first heard now; one that sounded before
            // keeps its earlier time.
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
    if (!backend_) return;
    const float now[3] = {StoredSettings::GetFloat(kVolumeMaster, kDefaultMaster),
                          StoredSettings::GetFloat(kVolumeMusic, kDefaultMusic),
                          StoredSettings::GetFloat(kVolumeEffects, kDefaultEffects)};
    if (now[0] == buses_[0] && now[1] == buses_[1] && now[2] == buses_[2]) return;
    std::copy(now, now + 3, buses_);
    backend_->SetBuses(now[0], now[1], now[2]);
}

std::vector<const SoundEvent*> AudioMixer::EventsOf(std::string_view clip) const {
    std::vector<const SoundEvent*> out;
    for (const SoundEvent& e : log_)
        if (e.clip == clip) out.push_back(&e);
    return out;
}

void AudioMixer::ClearLog() {
    // Raising the base by the dropped count keeps the indices held by living voices from matching
    // newer entries.
    logBase_ += log_.size();
    log_.clear();
}

void AudioMixer::Reset() {
    if (backend_)
        for (const Voice& v : voices_)
            backend_->Stop(v.id);
    // Cleared directly instead of through End, so no end is written to the log.
    voices_.clear();
    ClearLog();
    paused_ = false;
    SetSuspended(false);
    lastAdvance_ = Time::realtimeSinceStartup();
}

}  // namespace od::engine
