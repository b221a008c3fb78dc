#pragma once

#include <vector>

#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "world/FollowCamera.h"

namespace od {

// A follower with a list of possible targets, moved after all frame updates so it sees where
// its target went this frame. It starts on the first target.
class SmoothFollowArrow : public FollowCamera {
public:
    std::vector<Ref<SceneObject>> cameraTargets;  // the possible targets, target n at n - 1
    Ref<SceneObject> CameraTarget;                // run time: the target chosen last

    void OnStart() override;
    void OnLateUpdate() override;

    // Follows target number `id` (1-based) from the next step on.
    void SwitchTarget(int id);

    static void Describe(ClassBuilder<SmoothFollowArrow>& c);
};

}  // namespace od
