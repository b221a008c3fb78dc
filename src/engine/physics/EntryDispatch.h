#pragma once

// Sends trigger and collision entries to the components of both sides.

#include <vector>

#include "platform/Collider.h"
#include "platform/ContactPoint.h"
#include "platform/RigidBody.h"

namespace od::engine {

struct EntrySide {
    HandleId collider;
    HandleId body;       // none for a static collider
    Vector3 velocity{};  // m/s, as the two met
};

// A pair of colliders that began to touch or overlap in the last step.
struct Entry {
    bool trigger = false;
    EntrySide a, b;
    // Collisions: as seen from a (normals from b towards a, thisCollider a).
    std::vector<ContactPoint> contacts;
};

// Delivers each entry in turn, trigger entries before collision entries as given. An entry
// whose colliders no longer take part in physics (an earlier handler hid one) is dropped. The
// receivers of an entry are fixed when its delivery starts: every component on the object of a
// trigger collider and of its body, and on the body's object (or the collider's, without a
// body) for a solid collider. A receiver hidden or destroyed meanwhile gets nothing. Disabled
// components get entries too.
void DispatchEntries(const std::vector<Entry>& entries);

}  // namespace od::engine
