#include "levelmode/Speedometer.h"

#include <cmath>

#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"
#include "progress/ProgressKeys.h"

namespace od {

namespace {
constexpr float kKmhPerMetrePerSecond = 3.6f;
constexpr float kMphPerMetrePerSecond = 2.236936f;  // 3600 / 1609.344
constexpr int kMph = 1;                             // "SpeedUnits" for miles per hour
}  // namespace

int Speedometer::Reading(float metresPerSecond, bool mph) {
    const float perUnit = mph ? kMphPerMetrePerSecond : kKmhPerMetrePerSecond;
    return static_cast<int>(std::lround(std::fabs(metresPerSecond) * perUnit));
}

void Speedometer::OnUpdate() {
    // Read every frame: the store answers from memory, and a changed setting shows at once.
    const bool mph = ProgressKeys::SpeedUnits.Get() == kMph;
    const VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
    if (speedLabel) speedLabel->text = std::to_string(Reading(car ? car->speed() : 0, mph));
    if (unitLabel) unitLabel->text = mph ? "mph" : "km/h";
}

void Speedometer::Describe(ClassBuilder<Speedometer>& c) {
    c.Field("speedLabel", &Speedometer::speedLabel).Field("unitLabel", &Speedometer::unitLabel);
}

}  // namespace od
