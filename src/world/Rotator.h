#pragma once

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Fields.h"

namespace od {

// Spins its object about the vertical axis, upright, by `speed` degrees per frame times the
// curve's value at the time since it started. The turn is per frame, so it follows the frame
// rate.
class Rotator : public Component {
public:
    AnimationCurve curve;  // spin factor over seconds of game time since the start
    float speed = 0;       // degrees per frame at curve value 1

    float time = 0;  // run time: seconds of game time accumulated

    void OnUpdate() override;

    static void Describe(ClassBuilder<Rotator>& c);
};

}  // namespace od
