/*
 * Publishes the text's content and styling as named fields and declares no operations for
 * bindings.
 */
#include "platform/Text.h"

namespace od {

void Text::Describe(ClassBuilder<Text>& c) {
    c.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment);
}

}  // namespace od
