#pragma once

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/Vector3.h"

namespace od {

// Circles a point about the world vertical, looking at it: 20 × speedMod degrees per second.
class rotatecamera : public Component {
public:
    static constexpr float kDegreesPerSecond = 20;  // at speedMod 1

    Ref<Transform> target;  // what is circled; its position at start is the centre
    float speedMod = 2;     // turn-rate factor
    Vector3 point;          // the orbit centre (world)

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(ClassBuilder<rotatecamera>& c);
};

}  // namespace od
