#pragma once

#include <cstdint>

#include "platform/RandomGenerator.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

// The game's shared random stream, seeded once at start (0 unless the command line says
// otherwise). Code that must not disturb it keeps a RandomGenerator of its own.
namespace od::Random {

// The shared stream itself.
RandomGenerator& generator();

void InitState(std::uint32_t seed);
// Uniform in [min, max); min when max <= min. Range(0, 10) gives 0 to 9.
int Range(int min, int max);
// Uniform in [min, max], both ends reachable; reversed bounds are swapped.
float Range(float min, float max);
// Uniform in [0, 1], both ends reachable.
float value();
Vector3 insideUnitSphere();
Vector3 onUnitSphere();
Vector2 insideUnitCircle();

}  // namespace od::Random
