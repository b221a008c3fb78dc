#include "levelmode/Timer.h"

#include <charconv>
#include <string>

#include "platform/Log.h"
#include "platform/Time.h"
#include "progress/ProgressKeys.h"

namespace od {

namespace {

// The shortest text that reads back as the same float: 2 as "2", 3.015625 as "3.015625".
std::string ShortestText(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

void Timer::OnStart() {
    triger = false;
    delay = 1.0f;
    trigerTimer = 600.0f;
    remaningTime = ProgressKeys::RemaningTime.Get();
}

void Timer::OnUpdate() {
    if (!(remaningTime > 0)) {
        triger = true;
        remaningTime = trigerTimer;
    }
    // Game time stands still at time scale 0, so a paused game takes no steps.
    if (Time::time() > nextUsage && !triger) {
        nextUsage = static_cast<float>(Time::time()) + delay;
        remaningTime -= 1;
        ProgressKeys::RemaningTime.Set(remaningTime);
    }
}

void Timer::showCounter() {
    Log("Current Timer = " + ShortestText(nextUsage));
}

void Timer::Describe(ClassBuilder<Timer>& c) {
    c.Field("nextUsage", &Timer::nextUsage)
        .Field("delay", &Timer::delay)
        .Field("trigerTimer", &Timer::trigerTimer)
        .Field("triger", &Timer::triger)
        .Field("remaningTime", &Timer::remaningTime)
        .Operation("showCounter", &Timer::showCounter);
}

}  // namespace od
