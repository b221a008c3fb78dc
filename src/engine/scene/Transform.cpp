/*
 * Stores position, rotation and scale relative to the parent and works out world values by going
 * up the parents on each call, so a parent's move shows in its children at once. World setters
 * convert their input to the parent's space and store it through the local setters, which stamp a
 * new pose version. Changes of parent go through the current world, or edit the links directly
 * when there is none.
 */
#include "platform/Transform.h"
#include <algorithm>

#include "engine/scene/Access.h"
#include "engine/scene/World.h"

namespace od {

namespace {
Vector3 Mul(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// An axis divided by zero gives 0, so a transform flattened to scale 0 does not spread infinities
// or NaN.
Vector3 Div(Vector3 a, Vector3 b) {
    auto safe = [](float n, float d) { return d == 0 ? 0.0f : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

namespace {
std::uint64_t g_poseClock = 0;  // every transform's pose versions are ticks of this one clock
std::uint64_t g_mirroredMoves = 0;
}  // namespace

// Stamps this transform alone. Children are not told; worldPoseVersion looks up the parents
// instead.
void Transform::Touch() {
    poseVersion_ = ++g_poseClock;
    if (mirrored_) ++g_mirroredMoves;
}

std::uint64_t TransformAccess::MirroredMoves() { return g_mirroredMoves; }

// A move anywhere above changes the world pose, so the newest version on the chain counts: own 4
// under a parent at 9 gives 9.
std::uint64_t Transform::worldPoseVersion() const {
    std::uint64_t newest = poseVersion_;
    for (const Transform* t = parent_; t; t = t->parent_) newest = std::max(newest, t->poseVersion_);
    return newest;
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::setLocalRotation(Quaternion q) {
    // Normalizing keeps rounding errors from building up when rotations are multiplied again and
    // again.
    localRotation_ = q.normalized();
    Touch();
}
void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
void Transform::setPosition(Vector3 p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::setRotation(Quaternion q) {
    // World rotation is parent times local, so the parent's inverse on the left gives the local
    // one.
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::setEulerAngles(Vector3 d) { setRotation(Quaternion::Euler(d)); }
void Transform::setLocalEulerAngles(Vector3 d) { setLocalRotation(Quaternion::Euler(d)); }

Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
Vector3 Transform::right() const { return rotation() * Vector3::right(); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }
// Multiplies axis by axis and leaves rotation out, so it is only approximate under a rotated
// parent with uneven scale.
Vector3 Transform::lossyScale() const {
    return parent_ ? Mul(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Read before the links change; afterwards position() and rotation() would go through the new
    // parent.
    const Vector3 pos = position();
    const Quaternion rot = rotation();
    if (engine::World* world = engine::World::Current()) {
        world->Reparent(*this, parent);
    } else {
        if (parent_) std::erase(parent_->children_, this);
        parent_ = parent;
        if (parent_) parent_->children_.push_back(this);
    }
    if (parent_ != parent) return;  // refused
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
    }
    // Needed even when the local values stay the same, since the world pose may differ under the
    // new parent. Without it, moving from a parent at version 9 to one at 3 could make
    // worldPoseVersion go back.
    Touch();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// A transform without a parent gives 0.
int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Follows names separated by slashes: "Arm/Hand" takes the first child called Arm, then its first
// child called Hand. There is no going back to try a second Arm.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        at = next;
        // A slash at the end leaves an empty rest, so "Arm/" finds the same as "Arm".
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null, like a name that is not found.
    return const_cast<Transform*>(at == this ? nullptr : at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    // In Self space the delta is rotated but not scaled, so its length stays the same in world
    // units.
    setPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 euler, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Rotates the offset from the point: from (3,0,0), half a turn around (1,0,0) about the y axis
    // turns offset 2 into -2 and ends at (-1,0,0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 dir = worldPoint - position();
    // Closer than about 0.00001 units there is no usable direction, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-10f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) {
    LookAt(target.position(), worldUp);
}

Vector3 Transform::TransformDirection(Vector3 local) const { return rotation() * local; }

// Applies scale and rotation at every level but no position, as suits an offset rather than a
// point.
Vector3 Transform::TransformVector(Vector3 local) const {
    const Vector3 v = localRotation_ * Mul(localScale_, local);
    return parent_ ? parent_->TransformVector(v) : v;
}

// Scales, rotates, then moves, and repeats this in each parent. At position (10,0,0) with scale 2
// and no rotation, local (1,0,0) becomes (12,0,0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 p = localPosition_ + localRotation_ * Mul(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    return Quaternion::Inverse(rotation()) * world;
}

// Undoes TransformPoint in the opposite order, outermost parent first: (12,0,0) less (10,0,0),
// divided by 2, is (1,0,0) again. An axis with scale 0 cannot be recovered and comes back as 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Div(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

}  // namespace od
