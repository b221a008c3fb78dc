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
    const Ref<SceneObject>* chosen = Numbered(cameraTargets, id);
    if (!chosen) return;
    CameraTarget = *chosen;
    target = CameraTarget ? &CameraTarget->transform() : nullptr;
}

void SmoothFollowArrow::Describe(ClassBuilder<SmoothFollowArrow>& c) {
    DescribeFollow(c);
    c.Field("cameraTargets", &SmoothFollowArrow::cameraTargets)
        .Field("CameraTarget", &SmoothFollowArrow::CameraTarget);
    c.Operation("SwitchTarget", &SmoothFollowArrow::SwitchTarget);
}

}  // namespace od
