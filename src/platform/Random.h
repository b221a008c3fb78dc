#pragma once

#include <cstdint>

#include "platform/RandomGenerator.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

// The game's shared random stream, seeded once at start (0 unless the command line says
// otherwise). Each function is the RandomGenerator member of the same name, on that stream; code
// that must not disturb it keeps a RandomGenerator of its own.
namespace od::Random {

RandomGenerator& generator();

void InitState(std::uint32_t seed);
int Range(int min, int max);        // [min, max); min when max <= min
float Range(float min, float max);  // [min, max]; reversed bounds swapped
float value();                      // [0, 1]
Vector3 insideUnitSphere();
Vector3 onUnitSphere();
Vector2 insideUnitCircle();

}  // namespace od::Random
