#pragma once

#include "platform/VehicleController.h"

namespace od::engine {

// The automatic gearbox and the engine's revs. The car's pull does not depend on the gear (the
// drive model shapes it by speed alone); the gearbox only decides what the engine turns at, so
// the revs climb through each gear, drop by the ratio step on every shift and the engine note
// follows them.
struct EngineMemory {
    float rpm = 0;        // rev/min; 0 before the first step
    int gear = 1;         // 1..gearCount, -1 reverse
    float sinceShift = 1;  // s since the last change of gear
};

// The road speed (m/s) at which gear `gear` (1..gearCount) reaches the redline.
float GearTopSpeed(const VehicleController& car, int gear);

// One step of `dt` s at `forwardSpeed` m/s with `throttle` 0..1. `driving` is false while the
// driven wheels are off the ground (the engine then revs freely with the throttle).
void UpdateEngine(const VehicleController& car, float throttle, bool reversing, bool driving,
                  float forwardSpeed, float dt, EngineMemory& memory);

}  // namespace od::engine
