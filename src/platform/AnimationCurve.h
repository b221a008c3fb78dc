#pragma once

#include <vector>

namespace od {

// One key of a curve. Slopes are dy/dt; an infinite slope makes its segment a step.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// What a curve does before its first key and after its last.
enum class WrapMode {
    Clamp,     // hold the end value
    Loop,      // repeat the key range
    PingPong,  // repeat the key range, every other pass backwards
};

// A float as a function of time: cubic Hermite segments between keys kept sorted by time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through (t0, v0) and (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // 0 with no key, the key's value with one.
    float Evaluate(float t) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    // The number of keys.
    int length() const { return static_cast<int>(keys_.size()); }
    // Inserts in time order and returns the key's index; -1, adding nothing, if a key already
    // has that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }

    WrapMode preWrapMode() const { return preWrapMode_; }
    void setPreWrapMode(WrapMode mode) { preWrapMode_ = mode; }
    WrapMode postWrapMode() const { return postWrapMode_; }
    void setPostWrapMode(WrapMode mode) { postWrapMode_ = mode; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> keys_;
    WrapMode preWrapMode_ = WrapMode::Clamp;
    WrapMode postWrapMode_ = WrapMode::Clamp;
};

}  // namespace od
