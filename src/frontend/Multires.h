#pragma once

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"

namespace od {

// Stretches its sprite's object to the screen's aspect once, at start, and asks for landscape.
// Reads the screen size before the orientation request (MultiresolutionObject reads it after).
class Multires : public Component {
public:
    float x = 0;                 // reference width (pixels), 800 from start on
    float y = 0;                 // reference height (pixels), 480 from start on
    Ref<SpriteRenderer> render;  // the sprite on this object, found at start

    void OnStart() override;

    static void Describe(ClassBuilder<Multires>& c);
};

}  // namespace od
