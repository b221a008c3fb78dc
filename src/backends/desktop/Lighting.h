#pragma once

#include "platform/Color.h"
#include "platform/Vector3.h"

namespace od::desktop::Lighting {

// Towards the sun: 45 degrees high, behind and to the left of a camera that looks along +z, so
// a chase camera sees the car's lit side and its shadow falling ahead and to the right.
inline constexpr Vector3 kSunDirection{-0.392f, 0.7071f, -0.588f};
inline constexpr Color kSun{1.0f, 0.96f, 0.88f, 1};
// The hemisphere's light: from the sky above, bounced from the ground below.
inline constexpr Color kSkyLight{0.55f, 0.65f, 0.85f, 1};
inline constexpr Color kGroundLight{0.30f, 0.28f, 0.25f, 1};
// The sky's gradient; the fog takes the horizon's colour.
inline constexpr Color kHorizon{0.80f, 0.87f, 0.95f, 1};
inline constexpr Color kZenith{0.35f, 0.55f, 0.85f, 1};
// Exponential fog, 70 % at 400 m: 1 - exp(-400 k) = 0.7.
inline constexpr float kFogDensity = 0.0030f;  // per m
// A camera's sky colour when the scene leaves it alone: the sky shows as above. Any other
// background colour tints the sky and the fog by its ratio to this one.
inline constexpr Color kDefaultBackground{0.53f, 0.72f, 0.9f, 1};

}  // namespace od::desktop::Lighting
