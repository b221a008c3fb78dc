/*
 * Advances a clock, samples the curve there and turns the object by the result.
 */
#include "world/Rotator.h"

#include "platform/Quaternion.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace od {

void Rotator::OnUpdate() {
    time += Time::deltaTime();
    const float a = curve.Evaluate(time);
    const float yaw = transform().eulerAngles().y;
    // The yaw is read back from the transform, so the turns add up.
    transform().setRotation(Quaternion::Euler(0, yaw + a * speed, 0));
}

void Rotator::Describe(ClassBuilder<Rotator>& c) {
    c.Field("curve", &Rotator::curve).Field("speed", &Rotator::speed).Field("time", &Rotator::time);
}

}  // namespace od
