#include "platform/Quaternion.h"

#include <cmath>
#include <ostream>

#include "platform/Mathf.h"

namespace od {

namespace {

constexpr float kMinLength = 1e-5f;

Quaternion Scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}
Quaternion Sum(Quaternion a, Quaternion b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// An angle in degrees brought into [0, 360), as a float: a value just below 360 in double
// would otherwise round up to 360.
float Wrap360(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result + 0.0f;  // + 0 turns -0 into 0
}

// The rotation whose matrix has the columns right, up, forward (an orthonormal basis).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    // Divide by the largest of the four candidates for accuracy.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

// A unit vector perpendicular to the unit vector v, the same one vector interpolation uses.
Vector3 PerpendicularAxis(Vector3 v) {
    Vector3 axis = Vector3::Cross(v, Vector3::up());
    if (axis.magnitude() < kMinLength) axis = Vector3::Cross(v, Vector3::right());
    return axis.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
           AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::Euler(Vector3 euler) {
    return Euler(euler.x, euler.y, euler.z);
}

Vector3 Quaternion::eulerAngles() const {
    // Entries of the rotation matrix Ry·Rx·Rz, worked in double so the angles keep float
    // accuracy near the poles.
    double qx = x, qy = y, qz = z, qw = w;
    const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm == 0) return Vector3::zero();
    qx /= norm, qy /= norm, qz /= norm, qw /= norm;
    const double m00 = 1 - 2 * (qy * qy + qz * qz);
    const double m02 = 2 * (qx * qz + qw * qy);
    const double m10 = 2 * (qx * qy + qw * qz);
    const double m11 = 1 - 2 * (qx * qx + qz * qz);
    const double m12 = 2 * (qy * qz - qw * qx);
    const double m20 = 2 * (qx * qz - qw * qy);
    const double m22 = 1 - 2 * (qx * qx + qy * qy);

    const double cosPitch = std::hypot(m10, m11);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0;
    double roll = 0;
    // Looking straight up or down, yaw and roll turn about the same axis: give it all to yaw.
    if (cosPitch > 1e-6) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        yaw = std::atan2(-m20, m00);
    }
    constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
    return {Wrap360(pitch * kToDegrees), Wrap360(yaw * kToDegrees), Wrap360(roll * kToDegrees)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 f = from.normalized();
    const Vector3 t = to.normalized();
    if (f == Vector3::zero() || t == Vector3::zero()) return identity();
    const float cosAngle = Vector3::Dot(f, t);
    if (cosAngle < -1.0f + 1e-6f) {
        const Vector3 axis = PerpendicularAxis(f);
        return {axis.x, axis.y, axis.z, 0};
    }
    // Half way between identity and the full turn: (f × t, 1 + f·t) normalised.
    const Vector3 c = Vector3::Cross(f, t);
    return Quaternion{c.x, c.y, c.z, 1.0f + cosAngle}.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(up.normalized(), f);
    const float rLength = r.magnitude();
    if (rLength < kMinLength) return FromToRotation(Vector3::forward(), f);
    r /= rLength;
    return FromBasis(r, Vector3::Cross(f, r), f);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // atan2 on the relative rotation stays accurate for small angles, where acos of the dot
    // product does not; it does not care about the inputs' lengths either.
    const Quaternion r = Inverse(a) * b;
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    return SlerpUnclamped(a, b, t);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosAngle = Dot(a, b);
    if (cosAngle < 0) {
        b = Negated(b);
        cosAngle = -cosAngle;
    }
    // Nearly equal: the arc is a straight line to float precision, and sin(angle) vanishes.
    if (cosAngle > 0.9995f) return Sum(Scaled(a, 1 - t), Scaled(b, t)).normalized();
    const float angle = std::acos(cosAngle);
    const float sinAngle = std::sin(angle);
    return Sum(Scaled(a, std::sin((1 - t) * angle) / sinAngle),
               Scaled(b, std::sin(t * angle) / sinAngle));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0) b = Negated(b);
    return Sum(Scaled(a, 1 - t), Scaled(b, t)).normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0 || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < kMinLength) return identity();
    return Scaled(*this, 1.0f / length);
}

bool operator==(Quaternion a, Quaternion b) {
    const auto squaredDistance = [](Quaternion p, Quaternion q) {
        const Quaternion d = Sum(p, Negated(q));
        return Quaternion::Dot(d, d);
    };
    return squaredDistance(a, b) < 1e-10f || squaredDistance(a, Negated(b)) < 1e-10f;
}

std::ostream& operator<<(std::ostream& out, Quaternion q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace od
