/*
 * Scalar helpers for wrapping, angles in degrees, stepping and smoothing. The angle functions rest
 * on DeltaAngle, which takes the shorter way round by means of Repeat.
 */
#include "platform/Mathf.h"

#include <cmath>

namespace od::Mathf {

float Repeat(float t, float length) {
    if (length == 0) return 0;
    // floor, unlike truncation, also wraps negatives upwards: Repeat(-30, 360) is -30 + 360 = 330.
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can land on length itself (Repeat(-1e-7, 360)); that is 0 again.
    return wrapped >= length ? 0.0f : Clamp(wrapped, 0.0f, length);
}

float PingPong(float t, float length) {
    const float wrapped = Repeat(t, length * 2);
    // PingPong(3, 2) wraps 3 within 4 and gives 2 - |3 - 2| = 1.
    return length - Abs(wrapped - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference of 340 becomes -20; exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target exactly avoids stepping back and forth over it.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach, the target is returned as given. From 350 to 10, a limit of 30 returns 10,
    // while a limit of 5 returns 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// The critically damped spring of Game Programming Gems 4, section 1.10, with its rational
// approximation of exp(-omega * dt).
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
    // Keeps the division below away from zero.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the distance the spring sees is what limits its speed.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float reachable = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = reachable + (change + temp) * decay;
    // Never overshoot the real target.
    if ((target - current > 0) == (output > target)) {
        // The test holds when output has passed the target going up, or has reached or passed it
        // going down. Velocity is cleared so the next call starts at rest.
        output = target;
        currentVelocity = 0;
    }
    return output;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value; the Epsilon term takes over near zero, where a
    // relative one would vanish.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8);
}

float Round(float value) {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace od::Mathf
