#pragma once

#include <array>

#include "backends/desktop/Mat4.h"
#include "platform/Bounds.h"
#include "platform/Vector3.h"

namespace od::desktop {

// The volume a projection draws (a camera's view, the sun's box of the shadow map) as six
// planes in world space, to leave out what it cannot show before it reaches the graphics card.
// Conservative: what it calls unseen is surely outside; a few things near a corner pass.
class Frustum {
public:
    // `clip`: world to clip space.
    explicit Frustum(const Mat4& clip);

    bool Sees(Vector3 centre, float radius) const;
    bool Sees(const Bounds& box) const;

private:
    struct Plane {
        Vector3 normal;  // towards the inside
        float offset;
    };
    std::array<Plane, 6> planes_;
};

}  // namespace od::desktop
