#pragma once

#include "platform/Component.h"
#include "platform/Fraction.h"
#include "platform/Vector2.h"

namespace od {

// Marks the root of a user-interface tree. Its rectangle is the whole screen; its children are
// laid out in reference units, scaled so the layout fits screens of any size.
class Canvas : public Component {
public:
    Vector2 referenceResolution{800, 480};  // the screen size the layout was made for, pixels
    Fraction matchWidthOrHeight = 0.5f;     // 0 scales by width, 1 by height, between: both
    int sortingOrder = 0;                   // higher canvases are drawn and hit first

    static void Describe(ClassBuilder<Canvas>& c);
};

}  // namespace od
