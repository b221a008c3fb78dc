/*
 * Looks the MeshFilter up afresh on each call, keeping no pointer, and lists colour and sheen as
 * named fields.
 */
#include "platform/MeshRenderer.h"

#include "platform/Fields.h"
#include "platform/MeshFilter.h"
#include "platform/SceneObject.h"

namespace od {

MeshFilter* MeshRenderer::filter() const {
    return GetComponent<MeshFilter>();
}

void MeshRenderer::Describe(ClassBuilder<MeshRenderer>& c) {
    c.Field("color", &MeshRenderer::color).Field("sheen", &MeshRenderer::sheen);
}

}  // namespace od
