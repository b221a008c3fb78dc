#include "platform/RandomGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace od {

namespace {
// PCG32's multiplier and stream increment (any odd increment gives a full-period stream).
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void RandomGenerator::InitState(std::uint32_t seed) {
    state_ = 0;
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t RandomGenerator::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Reject the few lowest draws that would make some results more likely than others.
    const std::uint32_t threshold = (0u - span) % span;
    std::uint32_t draw = NextUInt();
    while (draw < threshold)
        draw = NextUInt();
    return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

float RandomGenerator::value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 0 and 1 both reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) {
    if (min > max) std::swap(min, max);
    const float t = value();
    // Weighted this way t = 1 gives max exactly; the clamp catches rounding past either end.
    return std::clamp(min * (1 - t) + max * t, min, max);
}

Vector3 RandomGenerator::insideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1) return p;
    }
}

Vector3 RandomGenerator::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        // Too near the centre, the direction would be mostly rounding.
        const float squared = p.sqrMagnitude();
        if (squared > 1e-4f) return p / std::sqrt(squared);
    }
}

Vector2 RandomGenerator::insideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1) return p;
    }
}

}  // namespace od
