#pragma once

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"

namespace od {

// A scene-wide holder of one configured number; nothing in the game reads it.
class ForceValue : public Component {
public:
    static Ref<ForceValue> instance;  // the last one created

    float speed = 0;  // a configured value

    void OnCreated() override;

    static void Describe(ClassBuilder<ForceValue>& c);
};

}  // namespace od
