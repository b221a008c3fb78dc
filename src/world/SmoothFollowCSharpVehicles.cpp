#include "world/SmoothFollowCSharpVehicles.h"

namespace od {

void SmoothFollowCSharpVehicles::OnStart() {
    SwitchCameraTarget(1);
}

void SmoothFollowCSharpVehicles::OnLateUpdate() {
    Follow();
}

void SmoothFollowCSharpVehicles::SwitchCameraTarget(int id) {
    // Numbers outside the list come only from a miswired button: the camera keeps its target.
    if (const Ref<Transform>* chosen = Numbered(cameraTaget, id)) target = *chosen;
}

void SmoothFollowCSharpVehicles::Describe(ClassBuilder<SmoothFollowCSharpVehicles>& c) {
    DescribeFollow(c);
    c.Field("cameraTaget", &SmoothFollowCSharpVehicles::cameraTaget);
    c.Operation("SwitchCameraTarget", &SmoothFollowCSharpVehicles::SwitchCameraTarget);
}

}  // namespace od
