/*
 * Builds and combines the matrices that take a point from model to world, to eye space and on to
 * clip space. Points are column vectors, so the chain reads projection * view * model from right
 * to left. ViewFrom is where the handedness changes; both eye-space projections rely on it,
 * expecting visible points at negative z. Entries are written through at(row, column), or straight
 * into the array column by column.
 */
#include "backends/desktop/Mat4.h"

#include <cmath>

#include "platform/Mathf.h"

namespace od::desktop {

// The right-hand matrix acts first: (a * b) on a point is a applied to what b gives.
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.at(row, k) * b.at(k, col);
            r.at(row, col) = s;
        }
    return r;
}

// Takes w as 1 and ignores the bottom row, so it suits affine matrices; a perspective matrix would
// need a divide by w as well.
Vector3 TransformPoint(const Mat4& m, Vector3 p) {
    return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
            m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
            m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
}

Mat4 TranslateRotateScale(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The rotated axes are the matrix's columns.
    const Vector3 x = rotation * Vector3{1, 0, 0} * scale.x;
    const Vector3 y = rotation * Vector3{0, 1, 0} * scale.y;
    const Vector3 z = rotation * Vector3{0, 0, 1} * scale.z;
    Mat4 r;
    // Each group of four is a column, not a row: x, y and z axes, then the position at indices 12
    // to 14. Scaling whole axes is what puts the scale before the rotation.
    r.m = {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
           z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

Mat4 ViewFrom(Vector3 position, Quaternion rotation) {
    // The inverse of the camera's pose, then z mirrored: the camera's +z becomes eye -z.
    const Vector3 x = rotation * Vector3{1, 0, 0};
    const Vector3 y = rotation * Vector3{0, 1, 0};
    const Vector3 z = rotation * Vector3{0, 0, 1};
    Mat4 r;
    // A rotation's inverse is its transpose, so the axes become rows here. The third row is
    // negated, which is why its offset below has a plus sign: an unrotated camera at z = -10 sees
    // the origin at -1 * 0 - 10 = -10, in front of it.
    r.at(0, 0) = x.x, r.at(0, 1) = x.y, r.at(0, 2) = x.z;
    r.at(1, 0) = y.x, r.at(1, 1) = y.y, r.at(1, 2) = y.z;
    r.at(2, 0) = -z.x, r.at(2, 1) = -z.y, r.at(2, 2) = -z.z;
    r.at(0, 3) = -Vector3::Dot(x, position);
    r.at(1, 3) = -Vector3::Dot(y, position);
    r.at(2, 3) = Vector3::Dot(z, position);
    return r;
}

Mat4 Perspective(float fovY, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(fovY * Mathf::Deg2Rad / 2);
    Mat4 r;
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Depth maps near to -1 and far to 1 after the divide by w = -z. With near 1 and far 3 the
    // terms are -2 and -3: z = -1 gives (2 - 3) / 1 = -1, z = -3 gives (6 - 3) / 3 = 1.
    r.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    r.at(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    r.at(3, 2) = -1;
    return r;
}

Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                  float farPlane) {
    Mat4 r;
    r.at(0, 0) = 2 / (right - left);
    r.at(1, 1) = 2 / (top - bottom);
    r.at(2, 2) = -2 / (farPlane - nearPlane);
    // For left 0 and right 10 the scale is 0.2 and the offset -1, so 0 lands on -1 and 10 on 1.
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

Mat4 PixelProjection(float width, float height) {
    Mat4 r;
    // At width 800, x = 0 maps to -1, 400 to 0 and 800 to 1. Neither size may be 0.
    r.at(0, 0) = 2 / width;
    r.at(1, 1) = 2 / height;
    r.at(2, 2) = -1;
    r.at(0, 3) = -1;
    r.at(1, 3) = -1;
    return r;
}

Mat3 NormalMatrix(const Mat4& m) {
    const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    const float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
    // Cofactors of the first row, used for the determinant and again in the result.
    const float A = e * i - f * h, B = f * g - d * i, C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // A model flattened to zero along an axis has no inverse; the identity keeps infinities out of
    // the normals.
    if (std::fabs(det) < 1e-12f) return {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float s = 1 / det;
    // The inverse's transpose is the cofactor matrix over the determinant; stored by columns.
    return {A * s, (c * h - b * i) * s, (b * f - c * e) * s,
            B * s, (a * i - c * g) * s, (c * d - a * f) * s,
            C * s, (b * g - a * h) * s, (a * e - b * d) * s};
}

}  // namespace od::desktop
