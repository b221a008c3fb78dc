/*
 * Computes turns, steps, projections, length limits and angles for 3D vectors, and prints them.
 * The functions share no changing state, and kMinLength marks where Slerp and Project stop relying
 * on a vector's direction.
 */
#include "platform/Vector3.h"

#include <cmath>
#include <ostream>

#include "platform/Mathf.h"

namespace od {

namespace {
constexpr float kMinLength = 1e-5f;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    if (t == 0) return a;
    if (t == 1) return b;
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    if (lengthA < kMinLength || lengthB < kMinLength) return LerpUnclamped(a, b, t);

    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float cosAngle = Dot(from, to);
    // The unit direction, perpendicular to from, that the turn heads into.
    Vector3 across = to - from * cosAngle;
    float acrossLength = across.magnitude();
    const float angle = std::atan2(acrossLength, cosAngle);
    // The directions are parallel or opposite, so across is mostly rounding. For opposite ones any
    // perpendicular will do: from (1, 0, 0) to (-1, 0, 0) axis is (0, 0, 1) and across (0, 1, 0),
    // so the turn passes through up.
    if (acrossLength < kMinLength) {
        if (cosAngle > 0) return LerpUnclamped(a, b, t);
        Vector3 axis = Cross(from, up());
        if (axis.magnitude() < kMinLength) axis = Cross(from, right());
        across = Cross(axis, from);
        acrossLength = across.magnitude();
    }
    across /= acrossLength;
    const float turn = angle * t;
    const Vector3 direction = from * std::cos(turn) + across * std::sin(turn);
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 gap = target - current;
    const float distance = gap.magnitude();
    // The zero test matters for a negative delta, which fails the second test and would divide by
    // zero.
    if (distance == 0 || distance <= maxDistanceDelta) return target;
    return current + gap * (maxDistanceDelta / distance);
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float squared = onNormal.sqrMagnitude();
    // A normal this short gives no direction; ProjectOnPlane then returns v unchanged.
    if (squared < kMinLength * kMinLength) return zero();
    return onNormal * (Dot(v, onNormal) / squared);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float squared = v.sqrMagnitude();
    // Comparing squares spares the root for vectors already short enough, and a zero v leaves here
    // before the division.
    if (squared <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(squared));
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    // atan2 of cross and dot stays accurate near 0 and 180 degrees, where acos does not.
    return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace od
