#pragma once

#include <cstddef>
#include <vector>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace od {

// What the three follow cameras share: they keep their object `distance` behind the target and
// about `height` above it, turn after the target's heading and rise after its height with
// damping, and look at it. Only the yaw and the height lag; the horizontal distance is exact
// after every step.
class FollowCamera : public Component {
public:
    float distance = 6;         // m, horizontal, behind the target
    float height = 1.5f;        // m above the target's origin that the camera seeks
    float heightDamping = 2;    // 1/s: share of the height gap closed per second
    float rotationDamping = 3;  // 1/s: share of the yaw gap closed per second
    Ref<Transform> target;      // what is followed; none: the camera stands still

    // One follow step over this frame's game time.
    void Follow();

    // Element `id` (counted from 1) of a list of targets; nullptr for a number outside it.
    template <class T>
    static const T* Numbered(const std::vector<T>& list, int id) {
        if (id < 1 || id > static_cast<int>(list.size())) return nullptr;
        return &list[static_cast<std::size_t>(id - 1)];
    }

    template <class C>
    static void DescribeFollow(ClassBuilder<C>& c) {
        c.Field("distance", &FollowCamera::distance)
            .Field("height", &FollowCamera::height)
            .Field("heightDamping", &FollowCamera::heightDamping)
            .Field("rotationDamping", &FollowCamera::rotationDamping)
            .Field("target", &FollowCamera::target);
    }
};

}  // namespace od
