#pragma once

#include <climits>

namespace od {

// Sums of stored ints (coins, unlock steps, counters) stop at the ends of the int range: a
// wrapped total would turn a rich player's coins negative.
constexpr int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace od
