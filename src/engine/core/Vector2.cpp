#include "platform/Vector2.h"

#include <ostream>

#include "platform/Vector3.h"

namespace od {

// The plane is the z = 0 slice of space: the same rules, with nothing to add along z.
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return static_cast<Vector2>(Vector3::MoveTowards(
        static_cast<Vector3>(current), static_cast<Vector3>(target), maxDistanceDelta));
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    return Vector3::Angle(static_cast<Vector3>(from), static_cast<Vector3>(to));
}

std::ostream& operator<<(std::ostream& out, Vector2 v) {
    return out << '(' << v.x << ", " << v.y << ')';
}

}  // namespace od
