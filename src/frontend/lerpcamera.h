#pragma once

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace od {

// Turns from one orientation to another over game time since the start of the game (not of
// the scene): with speed 0.1 the turn is over 10 s after start.
class lerpcamera : public Component {
public:
    Ref<Transform> from;  // orientation at time 0
    Ref<Transform> to;    // orientation once time × speed reaches 1
    float speed = 0.1f;   // fraction of the turn per second

    void OnUpdate() override;

    static void Describe(ClassBuilder<lerpcamera>& c);
};

}  // namespace od
