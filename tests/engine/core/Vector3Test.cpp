/*
 * Checks Vector3's arithmetic on literal inputs, with no state shared between tests. Many
 * expectations go through Vector3's own ==, which accepts small rounding errors. Where that is too
 * loose or too tight, a test compares the components, or uses test::Near or a gtest float check
 * with its own tolerance.
 */
#include "platform/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"

namespace od {
namespace {

// Going round right, up, forward, each neighbouring pair must give the third axis. The last check
// swaps the operands of the first kind of product and expects the sign to flip, which catches a
// reversed operand order.
TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
}

// The cut-off length lies between 5e-6 and 2e-5: a vector of 2e-5 is still scaled up to length 1,
// one of 5e-6 gives zero. Callers must therefore be ready for a zero result.
TEST(Vector3, NormalizedGivesZeroBelowTheThreshold) {
    struct Case {
        Vector3 v, expected;
    } const cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}},  // ordinary
        {{0, 0, 2e-5f}, {0, 0, 1}},    // short but long enough
        {{0, 0, 5e-6f}, {0, 0, 0}},    // too short: zero, not a direction
        {{0, 0, 0}, {0, 0, 0}},        // zero stays zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.v.normalized(), c.expected) << c.v;
}

// Floats near 3 are about 2.4e-7 apart, so 3.000001f is not the same number as 3 and the first
// check needs a real tolerance.
TEST(Vector3, EqualityToleratesRounding) {
    EXPECT_EQ((Vector3{1, 2, 3}), (Vector3{1, 2, 3.000001f}));
    EXPECT_NE((Vector3{1, 2, 3}), (Vector3{1, 2, 3.0001f}));
}

TEST(Vector3, LerpClampsAndLerpUnclampedExtrapolates) {
    const Vector3 a{0, 0, 0}, b{2, 4, -2};
    EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), (Vector3{1, 2, -1}));
    EXPECT_EQ(Vector3::Lerp(a, b, 3), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), (Vector3{4, 8, -4}));
}

TEST(Vector3, SlerpTurnsTheDirectionAndBlendsTheLength) {
    // About 0.707, the sine and cosine of 45 degrees: halfway from +x to +z both components are
    // equal, and the lengths 2 and 4 blend to 3.
    const float h = std::sqrt(0.5f);
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 expected;
    } const cases[] = {
        {{2, 0, 0}, {0, 0, 4}, 0.5f, Vector3{h, 0, h} * 3},  // 45 degrees, length 3
        {{2, 0, 0}, {0, 0, 4}, 2, {0, 0, 4}},                // t clamped
        {{0, 0, 1}, {0, 0, 3}, 0.5f, {0, 0, 2}},             // same direction: length only
        {{0, 0, 1}, {0, 0, -1}, 0.5f, {0, 1, 0}},            // opposite: turns over the top
        {{0, 1, 0}, {0, -1, 0}, 0.5f, {1, 0, 0}},            // opposite and vertical
        {{0, 0, 0}, {0, 0, 2}, 0.5f, {0, 0, 1}},             // zero input: linear
        {{0, 0, 0}, {0, 0, 2}, 0, {0, 0, 0}},                // a zero start stays zero at 0
    };
    for (const auto& c : cases)
        EXPECT_TRUE(test::Near(Vector3::Slerp(c.a, c.b, c.t), c.expected, 1e-5f))
            << c.a << " -> " << c.b << " at " << c.t;
}

// Compares component by component with the float ==, since Vector3's own would also pass a result
// that is slightly off.
TEST(Vector3, SlerpEndpointsAreExact) {
    const Vector3 a{0.3f, -1.7f, 2.9f}, b{-4.1f, 0.2f, 0.7f};
    const Vector3 atStart = Vector3::Slerp(a, b, 0);
    const Vector3 atEnd = Vector3::Slerp(a, b, 1);
    EXPECT_TRUE(atStart.x == a.x && atStart.y == a.y && atStart.z == a.z) << atStart;
    EXPECT_TRUE(atEnd.x == b.x && atEnd.y == b.y && atEnd.z == b.z) << atEnd;
}

TEST(Vector3, AngleIsAccurateAtBothEnds) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::forward()), 90);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back() * 5), 180);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::forward()), 0);
    // The angle is 1e-4 rad, about 0.00573 degrees. A float arccosine of the dot product would
    // fail here: the cosine, 1 - 5e-9, rounds to 1 and gives 0.
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1e-4f, 0}), 1e-4f * 57.29578f, 1e-7f);
}

// The third argument is a distance, not a fraction: 30 is cut to the 10 units that remain, and a
// negative step moves away from the target.
TEST(Vector3, MoveTowardsStopsOnTheTarget) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3), (Vector3{0, 0, 3}));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 30), (Vector3{0, 0, 10}));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, -1), (Vector3{0, 0, -1}));
}

TEST(Vector3, ProjectionOntoALineAndAPlane) {
    // The direction need not have length 1: the dot product 10 over the squared length 25 is 0.4,
    // and 0.4 × 5 = 2.
    EXPECT_EQ(Vector3::Project({1, 2, 3}, {0, 5, 0}), (Vector3{0, 2, 0}));
    EXPECT_EQ(Vector3::Project({1, 2, 3}, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up()), (Vector3{1, 0, 3}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 1), (Vector3{0, 0.6f, 0.8f}));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 0, -1}), (Vector3{2, 0, -3}));
}

}  // namespace
}  // namespace od
