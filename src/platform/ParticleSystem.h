#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Fields.h"

namespace od {

template <class C>
class ClassBuilder;

// How a system's particles show in the world. None: not at all (the effect is shown otherwise,
// by a mesh or a sound). Flame: a jet of fire along the system's forward axis, carried along
// with the body it is mounted on.
enum class ParticleLook { None, Flame };

// A particle effect with a simple emission model in game time: particles are born at
// `emissionRate` per second and live `startLifetime` seconds, so the effect freezes while the
// time scale is 0. "With children" covers the systems on active descendant objects too.
class ParticleSystem : public Component {
public:
    float emissionRate = 10;  // particles per second of game time
    float startLifetime = 1;  // s
    int maxParticles = 1000;  // live particles at most
    bool looping = true;      // false: emission ends after `duration`
    float duration = 5;       // s of emission per play when not looping
    bool playOnAwake = true;  // plays each time it becomes live
    ParticleLook look = ParticleLook::None;

    // Starts a stopped system from time 0, resumes a paused one; a playing one is left alone.
    void Play();
    void Play(bool withChildren);
    // Stops emission; live particles fade out over their lifetime unless `clear`.
    void Stop();
    void Stop(bool withChildren, bool clear = false);
    // Freezes emission and particles where they are; Play resumes.
    void Pause();
    void Pause(bool withChildren);
    // Removes the live particles; emission goes on if playing.
    void Clear();
    void Clear(bool withChildren);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    int particleCount() const { return static_cast<int>(ages_.size()); }
    float time() const { return time_; }  // s of game time since the play began

    void OnShown() override;
    void OnUpdate() override;
    void OnHidden() override;
    void OnDestroyed() override;

    static void Describe(ClassBuilder<ParticleSystem>& c);

private:
    enum class State { Stopped, Playing, Paused };
    template <class Fn>
    void ForSystems(bool withChildren, Fn&& fn);
    void PlayOne();
    void StopOne(bool clear);
    void Simulate(float dt);
    void Show(long births);  // hands the new particles to the effect pool, by the look
    void ClearPooled();      // takes back what it handed to the pool

    State state_ = State::Stopped;
    float time_ = 0;
    double pendingEmission_ = 0;  // fraction of a particle carried to the next frame
    std::vector<float> ages_;     // s, one per live particle
    bool pooled_ = false;         // handed particles to the pool since it last took them back
};

template <>
struct EnumTraits<ParticleLook> {
    static constexpr const char* name = "ParticleLook";
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> n{"None", "Flame"};
        return n;
    }
};

}  // namespace od
