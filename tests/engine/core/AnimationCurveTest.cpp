#include "platform/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace od {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
    float t, expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const auto& s : samples)
        EXPECT_FLOAT_EQ(curve.Evaluate(s.t), s.expected) << "t = " << s.t;
}

TEST(AnimationCurve, FlatKeysGiveTheHermiteEase) {
    ExpectSamples(AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}),
                  {
                      {0.5f, 0.5f},       // midpoint
                      {0.25f, 0.15625f},  // slow start
                      {0.75f, 0.84375f},  // slow end
                      {0, 0},             // first key
                      {1, 1},             // last key
                      {-3, 0},            // held before
                      {7, 1},             // held after
                  });
}

TEST(AnimationCurve, SlopesAreScaledByTheSegmentLength) {
    // Slope 1 over a segment two long is a straight line, not a bulge.
    ExpectSamples(AnimationCurve({{0, 0, 1, 1}, {2, 2, 1, 1}}),
                  {{0.5f, 0.5f}, {1, 1}, {1.5f, 1.5f}});
    ExpectSamples(AnimationCurve::Linear(0, 0, 2, 4), {{0.5f, 1}, {1, 2}, {3, 4}});
}

TEST(AnimationCurve, InfiniteSlopeIsAStepHeldUntilTheNextKey) {
    // Infinite out-slope of the first key.
    ExpectSamples(AnimationCurve({{0, 1, 0, kInf}, {1, 3, 0, 0}}), {{0, 1}, {0.99f, 1}, {1, 3}});
    // Infinite in-slope of the second key, negative this time.
    ExpectSamples(AnimationCurve({{0, 1, 0, 0}, {1, 3, -kInf, 0}}), {{0.5f, 1}, {1, 3}});
}

TEST(AnimationCurve, DegenerateKeyCounts) {
    ExpectSamples(AnimationCurve(), {{-1, 0}, {0, 0}, {5, 0}});                // no key: 0
    ExpectSamples(AnimationCurve({{2, 7, 5, 5}}), {{-1, 7}, {2, 7}, {9, 7}});  // one key
    // Two keys at one time: a jump, taking the later key's value at that time.
    ExpectSamples(AnimationCurve({{0, 0}, {1, 0}, {1, 5}, {2, 5}}),
                  {{0.999f, 0}, {1, 5}, {1.5f, 5}});
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
    AnimationCurve curve({{1, 1}, {0, 0}});
    EXPECT_EQ(curve.keys()[0].time, 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
    EXPECT_EQ(curve.AddKey(0.5f, 9), 1);
    EXPECT_EQ(curve.AddKey(3, 2), 3);
    EXPECT_EQ(curve.AddKey(0.5f, 4), -1);  // a key already has that time
    EXPECT_EQ(curve.length(), 4);
    EXPECT_EQ(curve.keys()[1].value, 9);
}

TEST(AnimationCurve, WrapModesOutsideTheKeyRange) {
    AnimationCurve loop = AnimationCurve::Linear(0, 0, 1, 1);
    loop.setPreWrapMode(WrapMode::Loop);
    loop.setPostWrapMode(WrapMode::Loop);
    ExpectSamples(loop, {{1.25f, 0.25f}, {-0.25f, 0.75f}, {3.5f, 0.5f}});

    AnimationCurve bounce = AnimationCurve::Linear(0, 0, 1, 1);
    bounce.setPreWrapMode(WrapMode::PingPong);
    bounce.setPostWrapMode(WrapMode::PingPong);
    ExpectSamples(bounce, {{1.25f, 0.75f}, {-0.25f, 0.25f}, {2.5f, 0.5f}});
}

TEST(AnimationCurve, Factories) {
    ExpectSamples(AnimationCurve::Constant(0, 1, 5), {{-1, 5}, {0.3f, 5}, {4, 5}});
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}});
    ExpectSamples(AnimationCurve::EaseInOut(0, 2, 4, 10), {{2, 6}});
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 3).length(), 1);  // empty range: one key
}

}  // namespace
}  // namespace od
