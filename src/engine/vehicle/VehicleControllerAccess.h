#pragma once

// The vehicle system's view of what VehicleController keeps private.

#include "platform/VehicleController.h"

namespace od {

struct VehicleControllerAccess {
    static int& WheelsOnGround(VehicleController& c) { return c.wheelsOnGround_; }
    static float& SteerAngle(VehicleController& c) { return c.steerAngle_; }
};

}  // namespace od
