#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace od::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

namespace detail {
template <class T>
concept Number = std::is_arithmetic_v<T>;
// int when every argument is an integer, float otherwise, so Clamp(speed, 0, 1) needs no casts.
template <class... T>
using Result = std::conditional_t<(std::is_integral_v<T> && ...), int, float>;
}  // namespace detail

// min when value < min, else max when value > max, else value (min wins reversed bounds).
template <detail::Number V, detail::Number L, detail::Number H>
constexpr detail::Result<V, L, H> Clamp(V value, L min, H max) {
    using R = detail::Result<V, L, H>;
    const R v = static_cast<R>(value);
    const R lo = static_cast<R>(min);
    const R hi = static_cast<R>(max);
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float value) {
    return value < 0 ? 0.0f : (value > 1 ? 1.0f : value);
}

template <detail::Number A, detail::Number B>
constexpr detail::Result<A, B> Min(A a, B b) {
    using R = detail::Result<A, B>;
    return static_cast<R>(a) < static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
}
template <detail::Number A, detail::Number B>
constexpr detail::Result<A, B> Max(A a, B b) {
    using R = detail::Result<A, B>;
    return static_cast<R>(a) > static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
}
template <detail::Number T>
constexpr detail::Result<T> Abs(T value) {
    const auto v = static_cast<detail::Result<T>>(value);
    return v < 0 ? -v : v;
}
// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

// t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
// Hermite ease between from and to, t clamped to [0, 1].
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

// t wrapped into [0, length).
float Repeat(float t, float length);
// t bounced back and forth between 0 and length.
float PingPong(float t, float length);
// The shortest turn in degrees from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
// Like Lerp, but the way across the 360 wrap: a + DeltaAngle(a, b) * clamp01(t). The result is
// not wrapped again, so 5 towards 355 gives -5.
float LerpAngle(float a, float b, float t);
// Moves by at most maxDelta without overshooting; a negative delta moves away.
float MoveTowards(float current, float target, float maxDelta);
// Like MoveTowards, but the way across the 360 wrap; returns target once it is within reach.
float MoveTowardsAngle(float current, float target, float maxDelta);
// Critically damped approach to target taking about smoothTime seconds, with the speed capped at
// maxSpeed; currentVelocity carries the state between calls.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
// Equal within a millionth of the larger magnitude.
bool Approximately(float a, float b);

// Halves round to the even neighbour: Round(2.5) is 2, Round(3.5) is 4.
float Round(float value);
int RoundToInt(float value);
inline int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
inline int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

}  // namespace od::Mathf
