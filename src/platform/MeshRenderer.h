#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

namespace od {

template <class C>
class ClassBuilder;
class MeshFilter;

// Draws the mesh of the MeshFilter on its object in one flat colour (times the mesh's own
// vertex colours when it has them), while live; below 1 alpha it is translucent.
class MeshRenderer : public Component {
public:
    Color color = Color::white();
    // 0..1: how much the surface glints with the sun and mirrors the sky at a grazing angle
    // (water about 1; everything else 0).
    float sheen = 0;

    // The filter whose mesh is drawn: the MeshFilter on the same object, or nullptr.
    MeshFilter* filter() const;

    static void Describe(ClassBuilder<MeshRenderer>& c);
};

}  // namespace od
