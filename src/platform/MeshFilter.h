#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Vector3.h"

namespace od {

class Mesh;
class MeshRenderer;

// The primitive a MeshFilter builds when it has been given no mesh.
enum class PrimitiveShape { None, Box, Cylinder, Sphere, Plane, Wheel };

// Holds the mesh its object shows. Scene content names a primitive; code may hand it any mesh.
class MeshFilter : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::None;  // built on first use when no mesh was set
    // m: box edges; cylinder or wheel diameter (x) and height (y); sphere diameter (x); plane
    // x by z. A wheel is a cylinder with a tyre and a spoked rim.
    Vector3 size{1, 1, 1};
    int segments = 16;  // around a cylinder, sphere or wheel

    // The mesh as shared with other objects built from it; nullptr when there is none.
    std::shared_ptr<Mesh> sharedMesh() const;
    void setSharedMesh(std::shared_ptr<Mesh> mesh);
    // This object's own copy, made from the shared mesh on first access and kept from then on
    // (it also becomes the shared mesh): edits change this object only. With no mesh at all an
    // empty one is made.
    Mesh& mesh();

    // The renderer that draws this mesh: the MeshRenderer on the same object, or nullptr.
    MeshRenderer* renderer() const;

    static void Describe(ClassBuilder<MeshFilter>& c);

private:
    mutable std::shared_ptr<Mesh> mesh_;
    bool ownCopy_ = false;
};

template <>
struct EnumTraits<PrimitiveShape> {
    static constexpr const char* name = "PrimitiveShape";
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> n{"None",   "Box",   "Cylinder",
                                                "Sphere", "Plane", "Wheel"};
        return n;
    }
};

}  // namespace od
