#include "platform/MeshCollider.h"

#include "platform/Fields.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/SceneObject.h"

namespace od {

namespace {
void TakeMesh(MeshCollider& c) {
    if (c.sharedMesh) return;
    if (auto* filter = c.GetComponent<MeshFilter>()) c.sharedMesh = filter->sharedMesh();
}
}  // namespace

void MeshCollider::OnCreated() {
    TakeMesh(*this);
}

void MeshCollider::OnShown() {
    // A filter added after the collider still gives it a mesh.
    TakeMesh(*this);
    Collider::OnShown();
}

void MeshCollider::Describe(ClassBuilder<MeshCollider>& c) {
    c.Field("isTrigger", &MeshCollider::isTrigger);
    c.Field("convex", &MeshCollider::convex);
}

}  // namespace od
