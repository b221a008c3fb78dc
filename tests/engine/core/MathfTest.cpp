#include "platform/Mathf.h"

#include <gtest/gtest.h>

#include <concepts>

namespace od {
namespace {

struct AngleCase {
    float a, b, t, expected;
};

TEST(Mathf, LerpAngleGoesTheShortWayAndIsNotWrappedAgain) {
    const AngleCase cases[] = {
        {5, 355, 1, -5},       // across the wrap downwards; the result leaves [0, 360)
        {0, 180, 1, 180},      // a half turn goes the positive way
        {0, -180, 1, 180},     // so does its negative spelling
        {0, 181, 1, -179},     // just past half a turn goes the other way
        {350, 10, 0.5f, 360},  // upwards across the wrap, not brought back to 0
        {10, 350, 0.5f, 0},    // downwards across the wrap
        {720, 0, 1, 720},      // whole turns apart: no movement
        {0, 90, 2, 90},        // t clamped above
        {0, 90, -1, 0},        // t clamped below
        {30, 60, 0.5f, 45},    // no wrap involved: plain interpolation
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Mathf::LerpAngle(c.a, c.b, c.t), c.expected)
            << c.a << " -> " << c.b << " at " << c.t;
}

TEST(Mathf, DeltaAngleLiesInMinus180To180) {
    const AngleCase cases[] = {
        {0, 180, 0, 180},   // half a turn is +180
        {180, 0, 0, 180},   // either way round
        {10, 350, 0, -20},  // across the wrap
        {0, 540, 0, 180},   // more than a turn
        {0, -190, 0, 170},  // negative input
        {-720, 45, 0, 45},  // whole turns ignored
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.expected) << c.a << " -> " << c.b;
}

TEST(Mathf, MoveTowardsAngleStopsOnTheTargetAcrossTheWrap) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);  // the target, not 370
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(0, 180, 10), 10);
}

TEST(Mathf, LinearInterpolationClampsItsFactor) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(1, 3, -1), 1);
    EXPECT_FLOAT_EQ(Mathf::Lerp(1, 3, 0.5f), 2);
    EXPECT_FLOAT_EQ(Mathf::Lerp(1, 3, 2), 3);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(1, 3, 2), 5);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 15), 1);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 2.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 7), 0);  // empty range
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 3), 10);
}

TEST(Mathf, ClampTakesMixedArgumentsAndKeepsIntegersWhole) {
    static_assert(std::same_as<decltype(Mathf::Clamp(1.5f, 0, 1)), float>);
    static_assert(std::same_as<decltype(Mathf::Clamp(5, 0, 3)), int>);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-2, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(5, 10, 0), 10);  // reversed bounds: min wins
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Max(2, 2.5f), 2.5f);
    EXPECT_EQ(Mathf::Abs(-3), 3);
}

TEST(Mathf, RepeatAndPingPongStayInRange) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
    EXPECT_LT(Mathf::Repeat(-1e-7f, 360), 360.0f);  // rounds to 360, which is 0 again
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 2), 0);
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 20), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, -1), -1);  // a negative step backs away
}

TEST(Mathf, RoundingSendsHalvesToEven) {
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
    EXPECT_EQ(Mathf::Round(-2.5f), -2.0f);
    EXPECT_EQ(Mathf::RoundToInt(2.6f), 3);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::Sign(0), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
    float value = 0;
    float velocity = 0;
    float previous = 0;
    for (int frame = 0; frame < 120; ++frame) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
        ASSERT_GE(value, previous);
        ASSERT_LE(value, 10.0f);
        previous = value;
    }
    EXPECT_NEAR(value, 10, 0.05f);

    // A long frame lands on the target instead of passing it.
    velocity = 100;
    EXPECT_EQ(Mathf::SmoothDamp(9.9f, 10, velocity, 0.1f, Mathf::Infinity, 1), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // The speed cap limits how far one frame can go.
    velocity = 0;
    value = 0;
    for (int frame = 0; frame < 60; ++frame)
        value = Mathf::SmoothDamp(value, 1000, velocity, 0.5f, 2, 1.0f / 60);
    EXPECT_LT(value, 2.5f);
}

}  // namespace
}  // namespace od
