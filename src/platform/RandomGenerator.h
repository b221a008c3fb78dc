#pragma once

#include <cstdint>

#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace od {

// A random stream that gives the same numbers for a seed on every platform and compiler:
// PCG32 with integer-only derivations (std distributions differ between libraries).
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0) { InitState(seed); }

    // Restarts the stream; equal seeds give equal streams.
    void InitState(std::uint32_t seed);

    // Uniform in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max], both ends reachable; reversed bounds are swapped.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends reachable.
    float value();
    // Uniform in the ball of radius 1.
    Vector3 insideUnitSphere();
    // Uniform on the sphere of radius 1.
    Vector3 onUnitSphere();
    // Uniform in the disc of radius 1.
    Vector2 insideUnitCircle();

    // 32 uniform random bits.
    std::uint32_t NextUInt();

private:
    std::uint64_t state_ = 0;
};

}  // namespace od
