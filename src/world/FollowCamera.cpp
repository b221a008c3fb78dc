/*
 * Moves the camera one damped step: yaw and height are eased first, then the position is built
 * from them.
 */
#include "world/FollowCamera.h"

#include <cmath>

#include "platform/Mathf.h"
#include "platform/Time.h"

namespace od {

void FollowCamera::Follow() {
    const Transform* t = target.get();
    if (!t) return;
    Transform& self = transform();
    const float dt = Time::deltaTime();
    const float wantedAngle = t->eulerAngles().y;
    const float wantedHeight = t->position().y + height;
    // The angle lerp crosses the 360/0 seam the short way. With damping 3 and a 0.02 s frame it
    // closes 6 % of the gap.
    const float angle = Mathf::LerpAngle(self.eulerAngles().y, wantedAngle, rotationDamping * dt);
    const float h = Mathf::Lerp(self.position().y, wantedHeight, heightDamping * dt);
    const float radians = angle * Mathf::Deg2Rad;
    Vector3 p = t->position() - Vector3{std::sin(radians), 0, std::cos(radians)} * distance;
    p.y = h;
    self.setPosition(p);
    self.LookAt(t->position());
}

}  // namespace od
