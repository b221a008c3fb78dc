/*
 * Describes the sprite renderer's sprite, colour and sorting order as fields reachable by name.
 */
#include "platform/SpriteRenderer.h"

#include "platform/Fields.h"

namespace od {

void SpriteRenderer::Describe(ClassBuilder<SpriteRenderer>& c) {
    c.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace od
