/*
 * Gives an object its mesh, either one set from outside or a primitive built from shape, size and
 * segments when first asked for. Readers use sharedMesh; mesh() is for editing and first swaps in
 * a private copy, so other holders of the shared mesh don't see the edits.
 */
#include "platform/MeshFilter.h"

#include "engine/mesh/WheelMesh.h"

#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneObject.h"

namespace od {

namespace {
std::shared_ptr<Mesh> BuildPrimitive(PrimitiveShape shape, Vector3 size, int segments) {
    switch (shape) {
        case PrimitiveShape::None:
            return nullptr;
        case PrimitiveShape::Box:
            return std::make_shared<Mesh>(Mesh::Box(size));
        case PrimitiveShape::Cylinder:
            return std::make_shared<Mesh>(Mesh::Cylinder(size.x * 0.5f, size.y, segments));
        case PrimitiveShape::Sphere:
            // Half as many rings as segments; Mesh::Sphere raises both to its minimum.
            return std::make_shared<Mesh>(Mesh::Sphere(size.x * 0.5f, segments, segments / 2));
        case PrimitiveShape::Plane:
            return std::make_shared<Mesh>(Mesh::Plane({size.x, size.z}));
        case PrimitiveShape::Wheel:
            return std::make_shared<Mesh>(engine::BuildWheel(size.x * 0.5f, size.y, segments));
    }
    return nullptr;
}
}  // namespace

std::shared_ptr<Mesh> MeshFilter::sharedMesh() const {
    // Built once and kept: later changes to shape, size or segments have no effect while mesh_ is
    // set.
    if (!mesh_) mesh_ = BuildPrimitive(shape, size, segments);
    return mesh_;
}

void MeshFilter::setSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // The next mesh() call must copy again, or it would edit the mesh just passed in. After a null
    // mesh, sharedMesh builds the primitive anew.
    ownCopy_ = false;
}

Mesh& MeshFilter::mesh() {
    if (!ownCopy_) {
        const std::shared_ptr<Mesh> shared = sharedMesh();
        // Without a shared mesh (shape None) an empty one is made, so there is always a mesh to
        // return.
        mesh_ = shared ? std::make_shared<Mesh>(*shared) : std::make_shared<Mesh>();
        ownCopy_ = true;
    }
    return *mesh_;
}

MeshRenderer* MeshFilter::renderer() const {
    return GetComponent<MeshRenderer>();
}

void MeshFilter::Describe(ClassBuilder<MeshFilter>& c) {
    c.Field("shape", &MeshFilter::shape);
    c.Field("size", &MeshFilter::size);
    c.Field("segments", &MeshFilter::segments);
}

}  // namespace od
