#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/EffectPool.h"
#include "platform/Fields.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace od {

namespace {
constexpr float kFlameSpeed = 8;     // m/s the flame leaves the nozzle with
constexpr float kFlameSize = 0.42f;  // m across at the nozzle

Vector3 CarriedVelocity(const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent())
        if (const RigidBody* body = at->gameObject().GetComponent<RigidBody>())
            return body->velocity();
    return {};
}
}  // namespace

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
    if (!clear) return;
    ages_.clear();
    ClearPooled();
}

// Stopping a system every frame it is not wanted (a flame off the throttle) must not search the
// whole pool each time.
void ParticleSystem::ClearPooled() {
    if (!pooled_) return;
    pooled_ = false;
    engine::EffectPool::Global().ClearOwner(this);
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
    ForSystems(withChildren, [](ParticleSystem& s) {
        s.ages_.clear();
        s.ClearPooled();
    });
}

void ParticleSystem::OnShown() {
    if (playOnAwake) PlayOne();
}

// What it showed goes with it: a hidden flame leaves no fire behind.
void ParticleSystem::OnHidden() {
    ClearPooled();
}
void ParticleSystem::OnDestroyed() {
    ClearPooled();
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
    long born = 0;
    for (; born < births && static_cast<int>(ages_.size()) < maxParticles; ++born)
        ages_.push_back(0.0f);
    Show(born);
    if (!looping && time_ >= duration && ages_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Show(long births) {
    if (look != ParticleLook::Flame || births <= 0) return;
    engine::EffectPool& pool = engine::EffectPool::Global();
    const Transform& t = transform();
    const Vector3 carried = CarriedVelocity(t);
    engine::EffectPool::Puff flame;
    flame.kind = engine::PuffKind::Flame;
    flame.color = {1, 1, 1, 0.9f};
    flame.life = std::max(0.05f, startLifetime);
    flame.owner = this;
    pooled_ = true;
    for (long i = 0; i < births; ++i) {
        // Spread over the frame, so a fast car still shows one unbroken jet.
        const float share = (static_cast<float>(i) + 0.5f) / static_cast<float>(births);
        const float wobble = static_cast<float>((ages_.size() + static_cast<std::size_t>(i)) % 5) / 4;
        flame.size = kFlameSize * (0.8f + 0.4f * wobble);
        const Vector3 jet = t.forward() * (kFlameSpeed * (0.85f + 0.3f * wobble));
        flame.velocity = carried + jet;
        // As far out along the jet as if it had left the nozzle earlier in the frame.
        flame.origin = t.position() + jet * (Time::deltaTime() * (1 - share));
        pool.Emit(flame, Time::time());
    }
}

void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& c) {
    c.Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("look", &ParticleSystem::look)
        .Operation("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .Operation("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .Operation("Pause", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Pause))
        .Operation("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear));
}

}  // namespace od
