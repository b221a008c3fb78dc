#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/MeshFilter.h"
#include "platform/Objects.h"
#include "platform/Physics.h"

namespace od::test {
namespace {

class MeshColliderTest : public PhysicsFixture {
protected:
    // A 10 m floor plane made of a mesh, at y = 0.
    void BuildFloor() {
        Build([&](SceneSketch& s) {
            floor = &At(s, "floor", {0, 0, 0});
            filter = &s.Add<MeshFilter>(*floor);
            filter->shape = PrimitiveShape::Plane;
            filter->size = {10, 0, 10};
            s.Add<MeshCollider>(*floor);
        });
    }
    static float FloorHeightAt(Vector3 p) {
        RaycastHit hit;
        if (!Physics::Raycast(p + Vector3{0, 20, 0}, Vector3::down(), hit, 40)) return -100;
        return hit.point.y;
    }
    // Raises every vertex of the floor's own mesh by `dy`, as a dent would move them.
    void Raise(float dy) {
        Mesh& m = filter->mesh();
        std::vector<Vector3> v = m.vertices();
        for (Vector3& p : v)
            p.y += dy;
        m.setVertices(std::move(v));
        m.RecalculateBounds();
    }

    SceneObject* floor = nullptr;
    MeshFilter* filter = nullptr;
};

TEST_F(MeshColliderTest, TakesItsShapeFromTheMeshOfItsObject) {
    BuildFloor();
    EXPECT_EQ(floor->GetComponent<MeshCollider>()->sharedMesh, filter->sharedMesh());
    EXPECT_NEAR(FloorHeightAt({1, 0, 1}), 0, 1e-4);
    EXPECT_EQ(FloorHeightAt({6, 0, 0}), -100);  // beyond its edge
}

TEST_F(MeshColliderTest, KeepsItsShapeWhenTheMeshChangesUntilReplaced) {
    BuildFloor();
    Raise(1);
    Steps(2);
    EXPECT_NEAR(FloorHeightAt({1, 0, 1}), 0, 1e-4);

    // Removed and added at run time, as a dent does: the new collider has the new shape.
    Destroy(floor->GetComponent<MeshCollider>());
    floor->AddComponent<MeshCollider>();
    EXPECT_NEAR(FloorHeightAt({1, 0, 1}), 1, 1e-4);
}

TEST_F(MeshColliderTest, ABodyCollidesWithTheRebuiltShape) {
    RigidBody* crate = nullptr;
    BuildFloor();
    Raise(1);
    Destroy(floor->GetComponent<MeshCollider>());
    floor->AddComponent<MeshCollider>();
    SceneObject& o = *world().CreateObject("crate", world().activeSceneSlot());
    o.transform().setPosition({0, 3, 0});
    o.AddComponent<BoxCollider>();
    crate = o.AddComponent<RigidBody>();
    Seconds(3);
    EXPECT_NEAR(crate->position().y, 1.5f, 0.05f);
}

TEST_F(MeshColliderTest, OnADynamicBodyItActsAsTheConvexHull) {
    RigidBody* can = nullptr;
    Build([&](SceneSketch& s) {
        Ground(s);
        SceneObject& o = At(s, "can", {0, 2, 0});
        auto& f = s.Add<MeshFilter>(o);
        f.shape = PrimitiveShape::Cylinder;
        f.size = {1, 2, 1};
        s.Add<MeshCollider>(o);  // not convex, yet it rolls as one
        can = &Body(s, o);
    });
    Seconds(3);
    EXPECT_NEAR(can->position().y, 1, 0.06f);  // standing on its flat end
}

}  // namespace
}  // namespace od::test
