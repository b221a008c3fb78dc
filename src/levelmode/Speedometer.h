#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace od {

// The HUD's speedometer: the active player vehicle's speed in whole km/h, or in mph when the
// stored "SpeedUnits" is 1, with the unit in a label of its own.
class Speedometer : public Component {
public:
    Ref<Text> speedLabel;  // the digits
    Ref<Text> unitLabel;   // "km/h" or "mph"

    void OnUpdate() override;

    // Whole units shown for a speed in m/s, rounded to the nearest.
    static int Reading(float metresPerSecond, bool mph);

    static void Describe(ClassBuilder<Speedometer>& c);
};

}  // namespace od
