#pragma once

#include <cstdint>

#include "platform/Transform.h"

namespace od::engine {

// The world pose of a transform as physics last saw or wrote it, to tell whether someone else
// has moved it since. A root's pose version tells at once; below a parent the world pose
// itself is compared, since moving an ancestor leaves the child's version alone.
struct PoseStamp {
    std::uint64_t version = 0;
    Vector3 position{};
    Quaternion rotation{};
    bool valid = false;

    bool Changed(const Transform& t) const {
        if (!valid || t.poseVersion() != version) return true;
        if (!t.parent()) return false;
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        // Exact: any change at all is a move.
        return p.x != position.x || p.y != position.y || p.z != position.z || q.x != rotation.x ||
               q.y != rotation.y || q.z != rotation.z || q.w != rotation.w;
    }
    void Take(const Transform& t) {
        version = t.poseVersion();
        position = t.position();
        rotation = t.rotation();
        valid = true;
    }
};

}  // namespace od::engine
