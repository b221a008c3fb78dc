#pragma once

#include <cstdint>

#include "platform/Transform.h"

namespace od::engine {

// The world pose of a transform as physics last saw or wrote it, to tell whether someone else
// has moved it since. Its own pose version tells at once; below a parent, when an ancestor
// changed since (the world pose version moved on), the world pose itself is compared, so an
// ancestor touched without moving counts as no move.
struct PoseStamp {
    std::uint64_t version = 0;
    std::uint64_t worldVersion = 0;
    Vector3 position{};
    Quaternion rotation{};
    bool valid = false;

    bool Changed(const Transform& t) const {
        if (!valid || t.poseVersion() != version) return true;
        if (!t.parent() || t.worldPoseVersion() == worldVersion) return false;
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        // Exact: any change at all is a move.
        return p.x != position.x || p.y != position.y || p.z != position.z || q.x != rotation.x ||
               q.y != rotation.y || q.z != rotation.z || q.w != rotation.w;
    }
    void Take(const Transform& t) {
        version = t.poseVersion();
        worldVersion = t.worldPoseVersion();
        position = t.position();
        rotation = t.rotation();
        valid = true;
    }
};

}  // namespace od::engine
