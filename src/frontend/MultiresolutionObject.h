#pragma once

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace od {

// As Multires, but reads the screen size after asking for landscape.
class MultiresolutionObject : public Component {
public:
    float x = 0;                 // reference width (pixels), 800 from start on
    float y = 0;                 // reference height (pixels), 480 from start on
    Ref<SpriteRenderer> render;  // the sprite on this object, found at start

    void OnStart() override;

    // Stretches the local x position of any object the same way, leaving its scale.
    static void MultiScaleX(SceneObject& obj);

    static void Describe(ClassBuilder<MultiresolutionObject>& c);
};

}  // namespace od
