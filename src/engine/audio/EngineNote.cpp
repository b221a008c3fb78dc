#include "engine/audio/EngineNote.h"

#include <algorithm>
#include <cmath>

namespace od::engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;
// Harmonic strengths of the firing note, idle and full throttle: the throttle brightens it.
constexpr float kIdleHarmonics[] = {1.0f, 0.45f, 0.2f, 0.08f, 0.04f};
constexpr float kFullHarmonics[] = {1.0f, 0.7f, 0.5f, 0.35f, 0.22f};
constexpr float kScale = 0.45f;  // keeps the sum within -1..1
}  // namespace

EngineNote::EngineNote(const EngineCharacter& character, std::uint32_t seed)
    : character_(character), state_(seed == 0 ? 1 : seed) {
    character_.cylinders = std::clamp(character_.cylinders, 1, 16);
    character_.roughness = std::clamp(character_.roughness, 0.0f, 1.0f);
}

float EngineNote::Noise() {
    // xorshift32: cheap and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float EngineNote::Next(float rpm, float throttle, int rate) {
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    const double crankHz = std::max(0.0f, rpm) / 60.0 / 2.0;  // two turns per cycle
    const double firingHz = crankHz * character_.cylinders;
    const double step = firingHz / rate;
    phase_ += step;
    if (phase_ >= 1) {
        phase_ -= std::floor(phase_);
        // Each pulse a little stronger or weaker than the last: the rougher, the more.
        pulse_ = 1 + 0.5f * character_.roughness * Noise();
    }
    crank_ += crankHz / rate;
    crank_ -= std::floor(crank_);

    float tone = 0;
    for (int k = 0; k < 5; ++k) {
        const float a = kIdleHarmonics[k] + (kFullHarmonics[k] - kIdleHarmonics[k]) * throttle;
        tone += a * static_cast<float>(std::sin(kTwoPi * (k + 1) * phase_));
    }
    tone *= pulse_;
    // The uneven beat of the crank (a V8's burble) and the exhaust's rumble.
    const float burble =
        character_.roughness * 0.5f * static_cast<float>(std::sin(kTwoPi * crank_));
    lowNoise_ += 0.05f * (Noise() - lowNoise_);
    const float rumble = (0.3f + 0.7f * throttle) * character_.roughness * 3 * lowNoise_;
    return kScale * (tone * (1 - 0.3f * character_.roughness) + burble + rumble);
}

}  // namespace od::engine
