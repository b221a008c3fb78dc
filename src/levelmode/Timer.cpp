/*
 * Counts a stored number down in steps of game time. OnStart loads it and OnUpdate writes each
 * step back, so a later start goes on from there, until the count runs out and `triger` stops the
 * steps.
 */
#include "levelmode/Timer.h"

#include <string>

#include "platform/Log.h"
#include "platform/Portable.h"
#include "platform/Time.h"
#include "progress/ProgressKeys.h"

namespace od {

void Timer::OnStart() {
    triger = false;
    delay = 1.0f;
    trigerTimer = 600.0f;
    remaningTime = ProgressKeys::RemaningTime.Get();
}

void Timer::OnUpdate() {
    // Written as a negation so that a NaN count triggers too, like zero or a negative one.
    if (!(remaningTime > 0)) {
        triger = true;
        remaningTime = trigerTimer;
    }
    // Game time stands still at time scale 0, so a paused game takes no steps.
    if (Time::time() > nextUsage && !triger) {
        // Measured from now, not from the missed due time: a frame of 3 s takes off one step, not
        // three.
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
