#pragma once

#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/RectTransform.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"

namespace od {

// A strip of buttons whose sizes follow their distance from a centre marker: full size near
// it, a little smaller beside it, shrunk further away. Runs in the physics step.
class ScrollRectSnap : public Component {
public:
    std::vector<Ref<Button>> btn;  // the buttons of the strip
    Ref<RectTransform> center;     // the centre marker
    float width = 0;               // full x scale of a button at the centre
    float Height = 0;              // full y scale of a button at the centre
    float speed = 0;               // growth rate, per second
    Vector2 oldSize;               // a button's scale before the current step
    Vector2 userSize;              // its target in the current step
    std::vector<float> distance;   // last horizontal distance of each button from the marker

    void OnStart() override;
    void OnStep() override;

    void scaleUp(int index);

    static void Describe(ClassBuilder<ScrollRectSnap>& c);
};

}  // namespace od
