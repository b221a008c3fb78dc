#include "engine/vehicle/Gearbox.h"

#include <cmath>

#include "platform/Mathf.h"

namespace od::engine {

namespace {
// Shifts up at this share of the redline, down when the revs of the next gear down would stay
// below it.
constexpr float kShiftUp = 0.93f;
constexpr float kShiftDown = 0.68f;
// A shift takes this long (s): no second shift within it, so the box never hunts.
constexpr float kShiftTime = 0.35f;
// The revs follow the wheels at most this fast (rev/min per s): a shift is heard as a quick
// fall, not a click.
constexpr float kRevRate = 20000;
// Pulling away, the clutch slips: with full throttle the revs sit at this share of the range.
constexpr float kLaunchShare = 0.4f;
// The top gear reaches the redline a little above the top speed, so the engine is not at the
// limiter at full speed.
constexpr float kTopGearMargin = 1.08f;
}  // namespace

float GearTopSpeed(const VehicleController& car, int gear) {
    const int gears = std::max(1, car.gearCount);
    const float step = std::max(1.01f, car.gearStep);
    const int below = gears - Mathf::Clamp(gear, 1, gears);
    return car.topSpeed * kTopGearMargin / std::pow(step, static_cast<float>(below));
}

void UpdateEngine(const VehicleController& car, float throttle, bool reversing, bool driving,
                  float forwardSpeed, float dt, EngineMemory& m) {
    const float idle = std::max(0.0f, car.idleRpm);
    const float redline = std::max(idle + 1, car.redlineRpm);
    const int gears = std::max(1, car.gearCount);
    if (m.rpm <= 0) m.rpm = idle;
    m.sinceShift += dt;
    const float speed = std::fabs(forwardSpeed);

    if (reversing) {
        m.gear = -1;
    } else {
        if (m.gear < 1) m.gear = 1;
        if (m.sinceShift >= kShiftTime) {
            const float share = speed / GearTopSpeed(car, m.gear);
            if (m.gear < gears && share > kShiftUp && throttle > 0) {
                ++m.gear;
                m.sinceShift = 0;
            } else if (m.gear > 1 && speed / GearTopSpeed(car, m.gear - 1) < kShiftDown) {
                --m.gear;
                m.sinceShift = 0;
            }
        }
    }

    const float gearTop = GearTopSpeed(car, m.gear < 1 ? 1 : m.gear);
    const float fromWheels = idle + (redline - idle) * Mathf::Clamp01(speed / gearTop);
    // With the wheels off the ground, or slipping the clutch from a standstill, the throttle
    // alone sets the revs.
    const float freeShare = driving ? kLaunchShare : 0.9f;
    const float fromThrottle = idle + (redline - idle) * freeShare * throttle;
    const float target = Mathf::Clamp(std::max(fromWheels, fromThrottle), idle, redline);
    m.rpm = Mathf::MoveTowards(m.rpm, target, kRevRate * dt);
}

}  // namespace od::engine
