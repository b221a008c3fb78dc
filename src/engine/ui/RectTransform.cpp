/*
 * Publishes the anchors, offset, size and pivot that Place in UiLayout combines with the parent's
 * rectangle to position an element.
 */
#include "platform/RectTransform.h"

#include "platform/Fields.h"

namespace od {

void RectTransform::Describe(ClassBuilder<RectTransform>& c) {
    c.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot);
}

}  // namespace od
