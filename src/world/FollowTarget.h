#pragma once

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace od {

// A pointer that faces the course's end point (the first active object tagged "EndPoint" when
// it starts) every frame.
class FollowTarget : public Component {
public:
    Ref<Transform> target;  // run time: the end point faced

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(ClassBuilder<FollowTarget>& c);
};

}  // namespace od
