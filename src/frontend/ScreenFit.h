#pragma once

#include "platform/Transform.h"

// Content is authored for an 800 × 480 screen (5:3) and stretched horizontally by the ratio of
// the real aspect to 5:3.
namespace od::ScreenFit {

inline constexpr float kReferenceWidth = 800;   // pixels
inline constexpr float kReferenceHeight = 480;  // pixels

// value × 480 / 800 × width / height, in single precision and in that order, so results match
// to the last bit whichever component computes them.
float StretchX(float value, int width, int height);

// Stretches the object's local scale x and position x; y and z stay.
void StretchScaleAndPositionX(Transform& transform, int width, int height);
// Stretches the local position x only.
void StretchPositionX(Transform& transform, int width, int height);

}  // namespace od::ScreenFit
