/*
 * Computes the rotation afresh each frame from the two references and total game time, so no turn
 * progress is carried between frames.
 */
#include "frontend/lerpcamera.h"

#include "platform/Time.h"

namespace od {

void lerpcamera::OnUpdate() {
    if (!from || !to) return;
    const float t = static_cast<float>(Time::time()) * speed;
    transform().setRotation(Quaternion::Lerp(from->rotation(), to->rotation(), t));
}

void lerpcamera::Describe(ClassBuilder<lerpcamera>& c) {
    c.Field("from", &lerpcamera::from)
        .Field("to", &lerpcamera::to)
        .Field("speed", &lerpcamera::speed);
}

}  // namespace od
