#include "platform/Vector2.h"

#include <cmath>
#include <ostream>

#include "platform/Mathf.h"

namespace od {

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 gap = target - current;
    const float distance = gap.magnitude();
    if (distance == 0 || distance <= maxDistanceDelta) return target;
    return current + gap * (maxDistanceDelta / distance);
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    // atan2 of cross and dot stays accurate near 0 and 180 degrees, where acos does not.
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(std::abs(cross), Dot(from, to)) * Mathf::Rad2Deg;
}

std::ostream& operator<<(std::ostream& out, Vector2 v) {
    return out << '(' << v.x << ", " << v.y << ')';
}

}  // namespace od
