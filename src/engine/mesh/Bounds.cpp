/*
 * Grows an axis-aligned box to take in a point, and tests whether a point lies within it.
 */
#include "platform/Bounds.h"

#include <algorithm>

namespace od {

void Bounds::Encapsulate(Vector3 point) {
    const Vector3 lo = min(), hi = max();
    SetMinMax({std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)},
              {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)});
}

bool Bounds::Contains(Vector3 point) const {
    const Vector3 lo = min(), hi = max();
    // Points exactly on a face count as inside.
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
}

}  // namespace od
