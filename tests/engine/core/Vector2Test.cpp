/*
 * Checks Vector2's normalizing, clamped interpolation, stepping and angles in degrees, and its
 * conversions to and from Vector3.
 */
#include "platform/Vector2.h"

#include <gtest/gtest.h>

#include "platform/Vector3.h"

namespace od {
namespace {

TEST(Vector2, BasicsMatchTheThreeDimensionalRules) {
    EXPECT_EQ((Vector2{3, 4}).normalized(), (Vector2{0.6f, 0.8f}));
    // Too short to have a usable direction, so the result is zero, not a unit vector.
    EXPECT_EQ((Vector2{0, 5e-6f}).normalized(), Vector2::zero());
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 2), (Vector2{2, 4}));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4), (Vector2{0, 4}));
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right(), Vector2::left()), 180);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0);
}

TEST(Vector2, ConvertsToAndFromThreeDimensions) {
    // Widening sets z to 0; narrowing drops it.
    EXPECT_EQ(static_cast<Vector3>(Vector2{1, 2}), (Vector3{1, 2, 0}));
    EXPECT_EQ(static_cast<Vector2>(Vector3{1, 2, 3}), (Vector2{1, 2}));
}

}  // namespace
}  // namespace od
