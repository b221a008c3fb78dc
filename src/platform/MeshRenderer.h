#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

namespace od {

template <class C>
class ClassBuilder;
class MeshFilter;

// Draws the mesh of the MeshFilter on its object in one flat colour, while live.
class MeshRenderer : public Component {
public:
    Color color = Color::white();

    // The filter whose mesh is drawn: the MeshFilter on the same object, or nullptr.
    MeshFilter* filter() const;

    static void Describe(ClassBuilder<MeshRenderer>& c);
};

}  // namespace od
