#pragma once

#include <array>

#include "platform/Quaternion.h"
#include "platform/Vector3.h"

namespace od::desktop {

// A 4 × 4 matrix in OpenGL's column-major order, for the renderer's transforms.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
    const float* data() const { return m.data(); }
};

// The normal matrix of a model matrix: the inverse transpose of its upper 3 × 3, column-major.
using Mat3 = std::array<float, 9>;

Mat4 operator*(const Mat4& a, const Mat4& b);
Vector3 TransformPoint(const Mat4& m, Vector3 p);

// Translation, then rotation, then scale applied to a point: T · R · S.
Mat4 TranslateRotateScale(Vector3 position, Quaternion rotation, Vector3 scale);

// The game's world is left-handed (y up, z forward, a camera looks along its +z). The view
// matrix takes world points into OpenGL's right-handed eye space, looking along -z.
Mat4 ViewFrom(Vector3 position, Quaternion rotation);
// OpenGL's perspective projection; `fovY` in degrees.
Mat4 Perspective(float fovY, float aspect, float nearPlane, float farPlane);
// OpenGL's orthographic projection of the eye-space box [left, right] × [bottom, top] ×
// [-farPlane, -nearPlane].
Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                  float farPlane);
// Pixels with the origin at the lower left to clip space.
Mat4 PixelProjection(float width, float height);

Mat3 NormalMatrix(const Mat4& model);

}  // namespace od::desktop
