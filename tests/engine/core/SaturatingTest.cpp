/*
 * Runs SaturatingAdd over a table of sums within, at and beyond the int limits, expecting the
 * nearest limit where the true sum does not fit.
 */
#include "platform/Saturating.h"

#include <gtest/gtest.h>

#include <climits>

namespace od {
namespace {

TEST(SaturatingTest, SumsStopAtTheEndsOfTheIntRange) {
    struct Row {
        int a, b, sum;
    };
    const Row rows[] = {
        {2, 3, 5},
        {-2, -3, -5},
        {INT_MAX, 0, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX, 150, INT_MAX},
        {INT_MAX - 100, 100, INT_MAX},
        {INT_MAX - 100, 150, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, INT_MIN, -1},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN},
        {INT_MIN, 1, INT_MIN + 1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(SaturatingAdd(r.a, r.b), r.sum) << r.a << " + " << r.b;
        // Swapped operands must give the same sum, so each row also covers the mirrored case.
        EXPECT_EQ(SaturatingAdd(r.b, r.a), r.sum) << r.b << " + " << r.a;
    }
}

}  // namespace
}  // namespace od
