#pragma once

#include <cstdint>

namespace od::engine {

// The clocks of one run: game time (scaled, capped), real time, the fixed physics clock.
// Clocks are doubles and compared with deadlines using a 1e-6 s tolerance, so sums of 0.02 s
// steps reach exact multiples.
class Clock {
public:
    static constexpr double kTolerance = 1e-6;

    static Clock* Current();
    static void SetCurrent(Clock* clock);

    // F0: sample real time and advance game time by min(raw, cap) × the scale in force.
    void BeginFrame(double realNow);
    // F3: true while another fixed step fits into this frame's game time; advances the fixed
    // clock and enters the step. Call EndStep after the step's work.
    bool BeginStep();
    void EndStep() { inStep_ = false; }

    double time() const { return inStep_ ? fixedTime_ : time_; }
    double frameTime() const { return time_; }
    float deltaTime() const { return static_cast<float>(inStep_ ? fixedDelta_ : delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    double realtime() const { return realtime_; }
    float timeScale() const { return requestedScale_; }
    float scaleInForce() const { return scale_; }
    void SetTimeScale(float scale) {
        if (scale >= 0) requestedScale_ = scale;
    }
    float fixedDeltaTime() const { return static_cast<float>(fixedDelta_); }
    void setFixedDeltaTime(double h) { fixedDelta_ = h; }
    float maximumDeltaTime() const { return maxDelta_; }
    void setMaximumDeltaTime(float cap) { maxDelta_ = cap; }
    std::uint64_t frameCount() const { return frame_; }
    bool inStep() const { return inStep_; }
    int stepsThisFrame() const { return stepsThisFrame_; }

private:
    double time_ = 0;
    double delta_ = 0;
    double unscaledDelta_ = 0;
    double realtime_ = 0;
    double lastReal_ = 0;
    double fixedTime_ = 0;
    double fixedDelta_ = 0.02;  // s; a double keeps n steps within rounding of n × 0.02
    float maxDelta_ = 1.0f / 3.0f;
    float scale_ = 1;
    float requestedScale_ = 1;
    std::uint64_t frame_ = 0;
    bool inStep_ = false;
    int stepsThisFrame_ = 0;
};

}  // namespace od::engine
