#pragma once

#include "platform/Component.h"
#include "platform/Vector2.h"

namespace od {

template <class C>
class ClassBuilder;

// The layout of a user-interface element, beside its Transform: where its rectangle sits in
// the parent's rectangle. Anchors and pivot are fractions of the parent's and own size;
// positions and sizes are in the canvas's reference units.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};   // lower-left anchor, fraction of the parent rectangle
    Vector2 anchorMax{0.5f, 0.5f};   // upper-right anchor, fraction of the parent rectangle
    Vector2 anchoredPosition{0, 0};  // pivot offset from the anchor point, reference units
    Vector2 sizeDelta{100, 100};     // size beyond the anchors' span, reference units
    Vector2 pivot{0.5f, 0.5f};       // fraction of the own rectangle that the position names

    static void Describe(ClassBuilder<RectTransform>& c);
};

}  // namespace od
