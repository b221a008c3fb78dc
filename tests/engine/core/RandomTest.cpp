/*
 * Checks that RandomGenerator repeats its stream for a given seed, keeps to its documented ranges
 * and spreads directions evenly, and that the static Random follows the same stream. Seeds are
 * fixed, so each run sees the same draws.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/RandomGenerator.h"

namespace od {
namespace {

TEST(RandomGenerator, SameSeedSameStream) {
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        ASSERT_EQ(x, b.Range(0, 1000));
        // Different seeds may agree on single draws, so one difference in 100 is enough.
        differs = differs || x != c.Range(0, 1000);
        ASSERT_EQ(a.value(), b.value());
    }
    EXPECT_TRUE(differs);
    // Both ways of reseeding, InitState and assigning a new generator, must restart the same
    // stream.
    a.InitState(42);
    b = RandomGenerator(42);
    EXPECT_EQ(a.NextUInt(), b.NextUInt());
}

TEST(RandomGenerator, StreamIsPinned) {
    // Fixed numbers for seed 12345: a change here breaks every recorded run.
    RandomGenerator g(12345);
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < 4; ++i)
        draws.push_back(g.NextUInt());
    EXPECT_EQ(draws,
              (std::vector<std::uint32_t>{1411482639u, 3165192603u, 3360792183u, 2433038347u}));
}

TEST(RandomGenerator, IntegerRangeExcludesMax) {
    RandomGenerator g(7);
    // Marks each value drawn, to show that both 0 and 9 are reachable.
    bool seen[10] = {};
    for (int i = 0; i < 1000; ++i) {
        const int x = g.Range(0, 10);
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 10);
        seen[x] = true;
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(seen[i]) << i;
    EXPECT_EQ(g.Range(5, 5), 5);  // equal bounds: min
    EXPECT_EQ(g.Range(5, 3), 5);  // reversed bounds: min
    for (int i = 0; i < 100; ++i) {
        // INT_MAX - INT_MIN is 2^32 - 1, which does not fit in an int.
        const int x = g.Range(INT_MIN, INT_MAX);  // the widest span does not overflow
        ASSERT_LT(x, INT_MAX);
        ASSERT_EQ(g.Range(-3, -2), -3);
    }
}

TEST(RandomGenerator, FloatRangeIncludesBothEndsAndSwapsReversedBounds) {
    RandomGenerator g(7);
    for (int i = 0; i < 1000; ++i) {
        const float x = g.Range(1.0f, 3.0f);
        ASSERT_GE(x, 1.0f);
        ASSERT_LE(x, 3.0f);
        const float y = g.Range(3.0f, 1.0f);
        ASSERT_GE(y, 1.0f);
        ASSERT_LE(y, 3.0f);
        const float v = g.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(g.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomGenerator, SpherePoints) {
    RandomGenerator g(3);
    Vector3 sum;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_LE(g.insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_LE(g.insideUnitCircle().sqrMagnitude(), 1.0f);
        const Vector3 p = g.onUnitSphere();
        ASSERT_NEAR(p.magnitude(), 1.0f, 1e-6f);
        // Evenly spread unit vectors nearly cancel: the mean of 10000 has a length of about 0.01,
        // well under the limit below.
        sum += p;
    }
    // No favoured direction.
    EXPECT_LT((sum / 10000).magnitude(), 0.05f);
}

TEST(Random, SharedStreamFollowsItsSeed) {
    Random::InitState(99);
    RandomGenerator own(99);
    for (int i = 0; i < 20; ++i) {
        // Both sides must make the same calls in the same order, since each draw advances its
        // stream.
        ASSERT_EQ(Random::Range(0, 100), own.Range(0, 100));
        ASSERT_EQ(Random::Range(-1.0f, 1.0f), own.Range(-1.0f, 1.0f));
        ASSERT_EQ(Random::onUnitSphere(), own.onUnitSphere());
    }
}

}  // namespace
}  // namespace od
