/*
 * Publishes, as named fields, the canvas settings that UiLayout scales by and UiHitTest sorts by.
 */
#include "platform/Canvas.h"

namespace od {

void Canvas::Describe(ClassBuilder<Canvas>& c) {
    c.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace od
