#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"

namespace od {

enum class Space { Self, World };

// Position, rotation and scale of an object, and its place in the hierarchy. Every object has
// exactly one, its first component. World values are derived from the parent chain on read.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void setLocalPosition(Vector3 p);
    void setLocalRotation(Quaternion q);
    void setLocalScale(Vector3 s);

    Vector3 position() const;
    Quaternion rotation() const;
    void setPosition(Vector3 p);
    void setRotation(Quaternion q);

    // Euler angles read back in [0, 360) (pitch from [-90, 90]); written as given.
    Vector3 eulerAngles() const;
    Vector3 localEulerAngles() const;
    void setEulerAngles(Vector3 degrees);
    void setLocalEulerAngles(Vector3 degrees);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    Vector3 lossyScale() const;

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as a drag in an editor would.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Children by index follow hierarchy order and include inactive children.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    Transform* Find(std::string_view childName) const;
    Transform* root();

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    // Turns about an axis through a world point; both position and rotation change.
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    // Forward towards the target, world up as the hint; a target at our own position changes
    // nothing.
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up());

    // Local to world: direction uses rotation only (length kept); point uses the whole pose.
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 TransformVector(Vector3 local) const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformDirection(Vector3 world) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Bumped on every change of this transform's pose, so systems that mirror it (physics,
    // rendering) can tell that someone moved it.
    std::uint64_t poseVersion() const { return poseVersion_; }
    // The newest pose version on the way from here to the root (versions come from one clock
    // for all transforms): it stays the same exactly while neither this transform nor any of
    // its ancestors changed.
    std::uint64_t worldPoseVersion() const;

private:
    friend struct TransformAccess;
    void Touch();

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t poseVersion_ = 0;
    // A system mirrors this transform or one below it (physics: a collider's): its changes are
    // counted, so the mirror can tell that none of what it mirrors moved.
    bool mirrored_ = false;
};

}  // namespace od
