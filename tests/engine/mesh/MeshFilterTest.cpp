/*
 * Checks how a MeshFilter hands out a shared mesh, its own copy or a primitive it builds itself.
 * The fixture loads a scene with two filters on one mesh, so an edit through one can be checked
 * against the other.
 */
#include <gtest/gtest.h>

#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Object "a" has a filter and a renderer, "b" only a filter. The sketch fills the pointers, so
// they are for use after Load.
class MeshFilterTest : public EngineFixture {
protected:
    void SetUp() override {
        Scene("s", [&](SceneSketch& s) {
            SceneObject& a = s.Object("a");
            first = &s.Add<MeshFilter>(a);
            renderer = &s.Add<MeshRenderer>(a);
            second = &s.Add<MeshFilter>(s.Object("b"));
            first->setSharedMesh(shared);
            second->setSharedMesh(shared);
        });
        Load("s");
    }
    std::shared_ptr<Mesh> shared = std::make_shared<Mesh>(Mesh::Box({1, 1, 1}));
    MeshFilter* first = nullptr;
    MeshFilter* second = nullptr;
    MeshRenderer* renderer = nullptr;
};

TEST_F(MeshFilterTest, TheOwnMeshIsACopyMadeOnFirstAccessAndKept) {
    Mesh& own = first->mesh();
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(&first->mesh(), &own);
    EXPECT_EQ(first->sharedMesh().get(), &own);  // the copy is what the object shows now

    // Edits a copy of the vertex list and sets it back; neither the shared mesh nor the second
    // filter may notice.
    std::vector<Vector3> v = own.vertices();
    v[0] = {5, 5, 5};
    own.setVertices(v);
    EXPECT_NE(shared->vertices()[0], Vector3(5, 5, 5));
    EXPECT_EQ(second->sharedMesh(), shared);
}

TEST_F(MeshFilterTest, KnowsItsRenderer) {
    EXPECT_EQ(first->renderer(), renderer);
    EXPECT_EQ(renderer->filter(), first);
    EXPECT_EQ(second->renderer(), nullptr);
}

TEST_F(MeshFilterTest, BuildsTheNamedPrimitiveWhenGivenNoMesh) {
    MeshFilter* f = second->gameObject().AddComponent<MeshFilter>();
    // Null while no shape is chosen. This answer is not kept: once shape and size are set, the
    // next call builds the cylinder.
    EXPECT_EQ(f->sharedMesh(), nullptr);
    f->shape = PrimitiveShape::Cylinder;
    f->size = {2, 3, 2};
    ASSERT_NE(f->sharedMesh(), nullptr);
    EXPECT_EQ(f->sharedMesh()->bounds().size(), Vector3(2, 3, 2));
    // With nothing at all the own mesh is an empty one.
    MeshFilter* bare = second->gameObject().AddComponent<MeshFilter>();
    EXPECT_EQ(bare->mesh().vertexCount(), 0);
}

}  // namespace
}  // namespace od::test
