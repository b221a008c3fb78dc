#include "world/SmoothFollowArrow.h"

namespace od {

void SmoothFollowArrow::OnStart() {
    SwitchTarget(1);
}

void SmoothFollowArrow::OnLateUpdate() {
    Follow();
}

void SmoothFollowArrow::SwitchTarget(int id) {
    // Numbers outside the list come only from a miswired button: the camera keeps its target.
    if (id < 1 || id > static_cast<int>(cameraTargets.size())) return;
    CameraTarget = cameraTargets[static_cast<std::size_t>(id - 1)];
    target = CameraTarget ? &CameraTarget->transform() : nullptr;
}

void SmoothFollowArrow::Describe(ClassBuilder<SmoothFollowArrow>& c) {
    DescribeFollow(c);
    c.Field("cameraTargets", &SmoothFollowArrow::cameraTargets)
        .Field("CameraTarget", &SmoothFollowArrow::CameraTarget);
    c.Operation("SwitchTarget", &SmoothFollowArrow::SwitchTarget);
}

}  // namespace od
