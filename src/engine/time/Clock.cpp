#include "engine/time/Clock.h"

#include <algorithm>

#include "platform/Routine.h"
#include "platform/Time.h"

namespace od::engine {

namespace {
Clock* g_current = nullptr;
Clock& Active() {
    static Clock fallback;  // before an engine runs (unit tests of plain components)
    return g_current ? *g_current : fallback;
}
}  // namespace

Clock* Clock::Current() { return g_current; }
void Clock::SetCurrent(Clock* clock) { g_current = clock; }

void Clock::BeginFrame(double realNow) {
    ++frame_;
    // Real time counts from the engine's start (0), so the first frame has a normal delta.
    const double raw = std::max(0.0, realNow - lastReal_);
    lastReal_ = realNow;
    realtime_ = realNow;
    unscaledDelta_ = raw;
    // The scale set during the previous frame takes effect now.
    scale_ = requestedScale_;
    delta_ = std::min(raw, static_cast<double>(maxDelta_)) * scale_;
    time_ += delta_;
    stepsThisFrame_ = 0;
}

bool Clock::BeginStep() {
    if (scale_ <= 0) return false;
    const double h = fixedDelta_;
    if (fixedTime_ + h > time_ + kTolerance) return false;
    fixedTime_ += h;
    inStep_ = true;
    ++stepsThisFrame_;
    return true;
}

}  // namespace od::engine

namespace od {

float Time::deltaTime() { return engine::Active().deltaTime(); }
double Time::time() { return engine::Active().time(); }
float Time::unscaledDeltaTime() { return engine::Active().unscaledDeltaTime(); }
double Time::realtimeSinceStartup() { return engine::Active().realtime(); }
float Time::timeScale() { return engine::Active().timeScale(); }
void Time::SetTimeScale(float scale) { engine::Active().SetTimeScale(scale); }
float Time::fixedDeltaTime() { return engine::Active().fixedDeltaTime(); }
std::uint64_t Time::frameCount() { return engine::Active().frameCount(); }
bool Time::inFixedStep() { return engine::Active().inStep(); }

double detail::GameTimeNow() { return engine::Active().time(); }
double detail::RealTimeNow() { return engine::Active().realtime(); }
std::uint64_t detail::FrameNow() { return engine::Active().frameCount(); }

}  // namespace od
