#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Vector3.h"
#include "platform/Watched.h"

namespace od {

class RigidBody;

// Base of the collider shapes. A live collider takes part in physics: it belongs to the nearest
// rigid body on its object or an ancestor, or stands still on its own when there is none.
// Trigger colliders report entries instead of pushing. Changes of the fields below (and of
// those of the shapes) take effect at the next physics step; they are watched, so physics
// learns of a write without comparing every collider's fields each step.
class Collider : public Component {
public:
    Watched<bool> isTrigger = false;  // reports entries, never pushes
    Watched<Vector3> center;          // m, in the object's local space (scaled with it)

    // The nearest live rigid body on this object or an ancestor, or nullptr.
    RigidBody* attachedRigidbody() const;

    void OnShown() override;
    void OnHidden() override;
    void OnDestroyed() override;

private:
    friend struct ColliderAccess;
    std::uint32_t slot_ = 0;  // the physics world's record; 0 while not in it
};

}  // namespace od
