#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Quaternion.h"
#include "platform/Vector3.h"

namespace od::test {

// Component-wise closeness, for values (such as angles in degrees) whose scale makes the
// vectors' own 1e-5 equality too strict or too loose.
inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance) {
    if (std::abs(actual.x - expected.x) <= tolerance &&
        std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

// The same rotation (either sign) within a tolerance in degrees.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               float toleranceDegrees = 1e-3f) {
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is " << angle << " degrees away from " << expected;
}

}  // namespace od::test
