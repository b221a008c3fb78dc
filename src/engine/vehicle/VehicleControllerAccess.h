/*
 * Gives vehicle code writable references to a controller's measured state, so that results can be
 * stored without public setters.
 */
#pragma once

// The vehicle system's view of what VehicleController keeps private.

#include "platform/VehicleController.h"

namespace od {

struct VehicleControllerAccess {
    static int& WheelsOnGround(VehicleController& c) { return c.wheelsOnGround_; }
    static float& SteerAngle(VehicleController& c) { return c.steerAngle_; }
    static float& EngineRpm(VehicleController& c) { return c.engineRpm_; }
    static int& Gear(VehicleController& c) { return c.gear_; }
    static float& ScrapeSpeed(VehicleController& c) { return c.scrapeSpeed_; }
    // Unlike wheelState(), the index is not checked: w must be at least 0 and below the size of
    // wheelStates_.
    static VehicleController::WheelState& Wheel(VehicleController& c, int w) {
        return c.wheelStates_[static_cast<std::size_t>(w)];
    }
};

}  // namespace od
