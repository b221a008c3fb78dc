#include "backends/desktop/Frustum.h"

#include <cmath>

namespace od::desktop {

Frustum::Frustum(const Mat4& clip) {
    // A point is inside where -w <= x, y, z <= w in clip space: each side is the last row of
    // the matrix plus or minus one of the others.
    auto row = [&](int r) {
        return std::array<float, 4>{clip.at(r, 0), clip.at(r, 1), clip.at(r, 2), clip.at(r, 3)};
    };
    const auto w = row(3);
    int i = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const auto a = row(axis);
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            const float length = n.magnitude();
            const float k = length > 0 ? 1 / length : 0;
            planes_[i++] = {n * k, (w[3] + sign * a[3]) * k};
        }
    }
}

bool Frustum::Sees(Vector3 centre, float radius) const {
    for (const Plane& p : planes_)
        if (Vector3::Dot(p.normal, centre) + p.offset < -radius) return false;
    return true;
}

bool Frustum::Sees(const Bounds& box) const {
    for (const Plane& p : planes_) {
        const Vector3 e = box.extents;
        const float reach =
            std::fabs(p.normal.x) * e.x + std::fabs(p.normal.y) * e.y + std::fabs(p.normal.z) * e.z;
        if (Vector3::Dot(p.normal, box.center) + p.offset < -reach) return false;
    }
    return true;
}

}  // namespace od::desktop
