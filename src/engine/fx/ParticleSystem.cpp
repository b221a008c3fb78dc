#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Fields.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace od {

template <class Fn>
void ParticleSystem::ForSystems(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    // This system first, then those of active descendants, depth-first.
    for (ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>())
        fn(*s);
}

void ParticleSystem::PlayOne() {
    if (state_ == State::Playing) return;
    if (state_ == State::Stopped) {
        time_ = 0;
        pendingEmission_ = 0;
    }
    state_ = State::Playing;
}

void ParticleSystem::StopOne(bool clear) {
    state_ = State::Stopped;
    if (clear) ages_.clear();
}

void ParticleSystem::Play() {
    Play(true);
}
void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s.PlayOne(); });
}

void ParticleSystem::Stop() {
    Stop(true, false);
}
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSystems(withChildren, [clear](ParticleSystem& s) { s.StopOne(clear); });
}

void ParticleSystem::Pause() {
    Pause(true);
}
void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        if (s.state_ == State::Playing) s.state_ = State::Paused;
    });
}

void ParticleSystem::Clear() {
    Clear(true);
}
void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s.ages_.clear(); });
}

void ParticleSystem::OnShown() {
    if (playOnAwake) PlayOne();
}

void ParticleSystem::OnUpdate() {
    // Game time: a time scale of 0 gives a delta of 0 and freezes the effect.
    if (state_ != State::Paused) Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (float& age : ages_)
        age += dt;
    std::erase_if(ages_, [this](float age) { return age >= startLifetime; });
    if (state_ != State::Playing) return;

    // Emission stops at `duration` for a one-time effect; the system counts as playing until
    // its last particle has faded.
    const float emitting = looping ? dt : std::max(0.0f, std::min(dt, duration - time_));
    time_ += dt;
    pendingEmission_ += static_cast<double>(std::max(0.0f, emissionRate)) * emitting;
    const auto births = static_cast<long>(std::floor(pendingEmission_));
    pendingEmission_ -= static_cast<double>(births);
    for (long i = 0; i < births && static_cast<int>(ages_.size()) < maxParticles; ++i)
        ages_.push_back(0.0f);
    if (!looping && time_ >= duration && ages_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& c) {
    c.Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Operation("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .Operation("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .Operation("Pause", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Pause))
        .Operation("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear));
}

}  // namespace od
