/*
 * Evaluates a curve through keys sorted by time. Evaluate first brings a time outside the keys
 * back into their range by the wrap mode of that side, then finds the two keys around it and lets
 * Segment blend them. The constructor and AddKey both keep the order that the binary searches rely
 * on.
 */
#include "platform/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Mathf.h"

namespace od {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// t brought into [start, start + range] by a wrap mode; Clamp is handled by the caller.
float Wrapped(WrapMode mode, float t, float start, float range) {
    // With keys from 0 to 2, time 5 loops to 1, and time 3 ping-pongs to 1.
    return mode == WrapMode::Loop ? start + Mathf::Repeat(t - start, range)
                                  : start + Mathf::PingPong(t - start, range);
}

float Segment(const Keyframe& k0, const Keyframe& k1, float t) {
    // An infinite tangent on either side makes a step: the segment holds its first key's value.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float dt = k1.time - k0.time;
    // Evaluate passes keys with k0.time <= t < k1.time, so dt is above zero.
    const float u = (t - k0.time) / dt;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Tangents are slopes per unit of time, while u runs from 0 to 1, hence the scaling by dt.
    // From (0, 0) to (2, 4) with slopes of 2, both become 4, and the halfway value is 0.5 + 2 -
    // 0.5 = 2.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    return (2 * u3 - 3 * u2 + 1) * k0.value + (u3 - 2 * u2 + u) * m0 +
           (-2 * u3 + 3 * u2) * k1.value + (u3 - u2) * m1;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Keys with equal times keep their given order, and at that time the last of them counts.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so one key with v0 remains.
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return EaseInOut(t0, value, t1, value);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
    return AnimationCurve({{t0, v0}, {t1, v1}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    const float range = last.time - first.time;
    if (t < first.time) {
        // A range of zero, as with a single key, has nothing to repeat and acts like Clamp.
        if (preWrapMode_ == WrapMode::Clamp || range <= 0) return first.value;
        t = Wrapped(preWrapMode_, t, first.time, range);
    } else if (t > last.time) {
        if (postWrapMode_ == WrapMode::Clamp || range <= 0) return last.value;
        t = Wrapped(postWrapMode_, t, first.time, range);
    }
    // The segment starts at the last key at or before t, so a step takes its new value at the
    // next key's time exactly.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{t}, EarlierKey);
    if (next == keys_.begin()) return first.value;
    // Reached when t is exactly the last key's time.
    if (next == keys_.end()) return last.value;
    return Segment(*(next - 1), *next, t);
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    // A second key at the same time is refused, unlike in the constructor, which keeps duplicates.
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    // Keys behind the new one have moved up by one, so indices held for them are out of date.
    return static_cast<int>(index);
}

}  // namespace od
