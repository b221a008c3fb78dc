#pragma once

#include <iosfwd>

#include "platform/Vector3.h"

namespace od {

// A rotation as a unit quaternion. Angles are in degrees; positive rotation about +y turns +z
// towards +x, so a yaw of θ turns forward into (sin θ, 0, cos θ).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Turns z degrees about z, then x about x, then y about y (fixed axes): R = Ry·Rx·Rz.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler);
    // The angles Euler would take to build this rotation, each in [0, 360); pitch is decomposed
    // in [-90, 90] first, so a pitch of -10 reads 350. Near straight up or down, z reads 0.
    Vector3 eulerAngles() const;

    // Turns by angle degrees about axis (any length); a zero axis gives identity.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // The shortest-arc rotation turning from into to; opposite inputs turn 180 degrees about
    // Cross(from, up), or Cross(from, right) when from is vertical.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // +z along forward, +y as close to up as forward allows. Zero forward gives identity;
    // forward parallel to up, or zero up, gives FromToRotation(forward(), forward).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());

    // The reverse rotation of a unit quaternion.
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees, in [0, 180], of the rotation turning a into b.
    static float Angle(Quaternion a, Quaternion b);

    // Spherical interpolation the shorter way round; t clamped; t = 0 gives a, t = 1 gives b.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Component-wise blend the shorter way round, then normalised; t clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta, without overshooting.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Unit length; a quaternion too short to normalise gives identity.
    Quaternion normalized() const;
};

// a * b turns by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// v turned by q.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) {
    return a = a * b;
}

// Equal when they describe the same rotation within 1e-5 per component (q and -q are one
// rotation).
bool operator==(Quaternion a, Quaternion b);
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& out, Quaternion q);

}  // namespace od
