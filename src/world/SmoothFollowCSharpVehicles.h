#pragma once

#include <vector>

#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "world/FollowCamera.h"

namespace od {

// A follower of one of several vehicles, moved after all frame updates. It starts on the first.
class SmoothFollowCSharpVehicles : public FollowCamera {
public:
    std::vector<Ref<Transform>> cameraTaget;  // the possible targets, target n at n - 1

    void OnStart() override;
    void OnLateUpdate() override;

    // Follows target number `id` (1-based) from the next step on.
    void SwitchCameraTarget(int id);

    static void Describe(ClassBuilder<SmoothFollowCSharpVehicles>& c);
};

}  // namespace od
