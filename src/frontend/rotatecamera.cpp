/*
 * Fixes the orbit centre and faces it once at start, then turns about it each frame.
 */
#include "frontend/rotatecamera.h"

#include "platform/Time.h"

namespace od {

void rotatecamera::OnStart() {
    // Read once, so a target that moves later does not shift the centre.
    if (target) point = target->position();
    transform().LookAt(point);
}

void rotatecamera::OnUpdate() {
    transform().RotateAround(point, Vector3::up(),
                             kDegreesPerSecond * Time::deltaTime() * speedMod);
}

void rotatecamera::Describe(ClassBuilder<rotatecamera>& c) {
    c.Field("target", &rotatecamera::target)
        .Field("speedMod", &rotatecamera::speedMod)
        .Field("point", &rotatecamera::point);
}

}  // namespace od
