#pragma once

#include <memory>

#include "platform/Collider.h"

namespace od {

template <class C>
class ClassBuilder;
class Mesh;

// A collider shaped like a mesh. When created it takes the mesh of the MeshFilter on its object
// (that object's own copy, if one was made); its shape is built from the mesh's vertices as they
// are when the collider joins physics, so later edits of the mesh change nothing until the
// collider is removed and a new one is added. A mesh collider on a dynamic body always acts as
// the convex hull of its vertices.
class MeshCollider : public Collider {
public:
    Watched<bool> convex = false;  // collide as the convex hull of the vertices

    std::shared_ptr<Mesh> sharedMesh;  // set from the object's MeshFilter when created

    void OnCreated() override;
    void OnShown() override;

    static void Describe(ClassBuilder<MeshCollider>& c);
};

}  // namespace od
