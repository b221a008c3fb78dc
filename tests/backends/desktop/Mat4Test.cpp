/*
 * Checks the matrix helpers with points whose images can be worked out by hand. World space looks
 * along +z, while eye space looks along -z, so depths in front of the camera are negative in the
 * projection tests.
 */
#include <gtest/gtest.h>

#include "backends/desktop/Mat4.h"

namespace od::desktop {
namespace {

Vector3 Eye(const Mat4& view, Vector3 world) {
    return TransformPoint(view, world);
}

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(Mat4, TheViewPutsWhatACameraFacesInFrontOfItWithItsRightOnTheRight) {
    // A camera at (10, 2, 0) turned 90 degrees: it looks along +x, its right is -z.
    const Mat4 view = ViewFrom({10, 2, 0}, Quaternion::Euler(0, 90, 0));
    ExpectNear(Eye(view, {15, 2, 0}), {0, 0, -5}, "ahead is eye -z");
    ExpectNear(Eye(view, {10, 2, -3}), {3, 0, 0}, "its right is eye +x");
    ExpectNear(Eye(view, {10, 4, 0}), {0, 2, 0}, "up stays up");
}

TEST(Mat4, PerspectiveMapsTheNearAndFarPlanesToTheDepthRange) {
    const Mat4 p = Perspective(60, 16.0f / 9, 0.5f, 100);
    // Does the projection's z row and the divide by w by hand, for a point on the view axis.
    auto ndcZ = [&](float eyeZ) {
        const float z = p.at(2, 2) * eyeZ + p.at(2, 3);
        const float w = p.at(3, 2) * eyeZ;
        return z / w;
    };
    EXPECT_NEAR(ndcZ(-0.5f), -1, 1e-5f);
    EXPECT_NEAR(ndcZ(-100), 1, 1e-4f);
}

TEST(Mat4, OrthographicMapsItsBoxOntoTheClipCube) {
    const Mat4 o = Orthographic(-30, 10, -5, 15, 2, 202);
    // The near and far arguments are distances, so near 2 is the plane at eye z = -2.
    ExpectNear(TransformPoint(o, {-30, -5, -2}), {-1, -1, -1}, "near lower left");
    ExpectNear(TransformPoint(o, {10, 15, -202}), {1, 1, 1}, "far upper right");
    ExpectNear(TransformPoint(o, {-10, 5, -102}), {0, 0, 0}, "the middle");
}

TEST(Mat4, ModelMatricesComposeAndNormalsStayPerpendicularUnderUnevenScale) {
    const Mat4 parent = TranslateRotateScale({1, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    const Mat4 child = TranslateRotateScale({0, 0, 1}, Quaternion::identity(), {1, 1, 1});
    // The child's origin (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved to (3,
    // 0, 0).
    ExpectNear(TransformPoint(parent * child, {0, 0, 0}), {3, 0, 0}, "child 1 m ahead, doubled");

    // A slope's normal on a box squashed in y: the surface flattens, the normal steepens.
    const Mat4 squashed = TranslateRotateScale({}, Quaternion::identity(), {1, 0.5f, 1});
    const Mat3 n = NormalMatrix(squashed);
    // Multiplies the column-major matrix by the normal (1, 1, 0). Up to scale this gives (1, 2,
    // 0), and its dot product with the surface (1, -0.5, 0) is 0. The model matrix itself would
    // give (1, 0.5, 0) and a dot product of 0.75.
    const Vector3 normal{n[0] * 1 + n[3] * 1, n[1] * 1 + n[4] * 1, n[2] * 1 + n[5] * 1};
    const Vector3 surface = TransformPoint(squashed, {1, -1, 0});  // along the slope
    EXPECT_NEAR(Vector3::Dot(normal, surface), 0, 1e-5f);
}

}  // namespace
}  // namespace od::desktop
