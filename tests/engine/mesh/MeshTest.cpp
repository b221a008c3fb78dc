#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/mesh/MeshNear.h"
#include "platform/Mesh.h"

namespace od {
namespace {

struct PrimitiveCase {
    std::string name;
    std::function<Mesh()> make;
    Vector3 size;  // expected bounds
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsCentredWithOutwardFacingTrianglesAndMatchingNormals) {
    const PrimitiveCase& c = GetParam();
    const Mesh m = c.make();
    EXPECT_EQ(m.bounds().center, Vector3::zero());
    EXPECT_EQ(m.bounds().size(), c.size);
    ASSERT_EQ(m.normals().size(), m.vertices().size());
    ASSERT_FALSE(m.triangles().empty());
    ASSERT_EQ(m.triangles().size() % 3, 0u);
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
        const Vector3 face = Vector3::Cross(b - a, d - a);
        ASSERT_GT(face.magnitude(), 0) << "degenerate triangle " << i / 3;
        // Out of the shape: away from the centre (up for the plane).
        const Vector3 centroid = (a + b + d) / 3;
        const Vector3 out = c.size.y == 0 ? Vector3::up() : centroid;
        EXPECT_GT(Vector3::Dot(face, out), 0) << "triangle " << i / 3 << " faces inwards";
        // Each vertex normal leans the same way as its triangle.
        for (int k = 0; k < 3; ++k)
            EXPECT_GE(Vector3::Dot(m.normals()[t[i + k]], face.normalized()), -1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"Box",
                                    [] {
                                        return Mesh::Box({2, 1, 4});
                                    },
                                    {2, 1, 4}},
                      // Segments a multiple of 4 reach the full diameter on both axes.
                      PrimitiveCase{
                          "Cylinder", [] { return Mesh::Cylinder(0.5f, 2, 16); }, {1, 2, 1}},
                      PrimitiveCase{"Sphere", [] { return Mesh::Sphere(1.5f, 12, 6); }, {3, 3, 3}},
                      PrimitiveCase{"Plane",
                                    [] {
                                        return Mesh::Plane({10, 6}, 3);
                                    },
                                    {10, 0, 6}}),
    [](const auto& param) {
        std::string n = param.param.name;
        std::erase(n, ' ');
        return n;
    });

TEST(MeshTest, BoundsAndNormalsFollowVertexEditsOnlyWhenRecalculated) {
    Mesh m = Mesh::Box({1, 1, 1});
    const std::uint64_t before = m.version();
    std::vector<Vector3> v = m.vertices();
    for (Vector3& p : v)
        p = p * 2;
    m.setVertices(v);
    EXPECT_NE(m.version(), before);
    EXPECT_EQ(m.bounds().size(), Vector3(1, 1, 1));
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds().size(), Vector3(2, 2, 2));
}

TEST(MeshTest, VertexColoursAreOptionalTravelWithCopiesAndCountAsAnEdit) {
    Mesh m = Mesh::Box({1, 1, 1});
    EXPECT_TRUE(m.colors().empty());  // primitives leave the colour to their renderer
    const std::uint64_t before = m.version();
    m.setColors(std::vector<Color>(static_cast<std::size_t>(m.vertexCount()), Color::red()));
    EXPECT_NE(m.version(), before);  // so a renderer's copy is uploaded again
    const Mesh copy = m;
    ASSERT_EQ(copy.colors().size(), copy.vertices().size());
    EXPECT_EQ(copy.colors().front(), Color::red());
}

TEST(MeshTest, RecalculatedNormalsAverageTheTrianglesAroundEachVertex) {
    // Two triangles folded along the x axis at a right angle.
    Mesh m;
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}});
    m.setTriangles({0, 2, 1, 0, 1, 3});
    m.RecalculateNormals();
    ASSERT_EQ(m.normals().size(), 4u);
    EXPECT_EQ(m.normals()[2], Vector3(0, 1, 0));  // only on the floor
    EXPECT_EQ(m.normals()[3], Vector3(0, 0, 1));  // only on the wall
    const float h = std::sqrt(0.5f);
    EXPECT_EQ(m.normals()[0], Vector3(0, h, h));  // on the fold
}

TEST(MeshTest, CountsBelowTheLeastThatMakesASolidAreRaised) {
    EXPECT_EQ(Mesh::Cylinder(1, 1, 1).vertexCount(), Mesh::Cylinder(1, 1, 3).vertexCount());
    EXPECT_EQ(Mesh::Sphere(1, 0, 0).vertexCount(), Mesh::Sphere(1, 3, 2).vertexCount());
    EXPECT_EQ(Mesh::Plane({1, 1}, 0).vertexCount(), 4);
}

TEST(MeshTest, AnEmptyMeshHasEmptyBoundsAtTheOrigin) {
    Mesh m;
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds().center, Vector3::zero());
    EXPECT_EQ(m.bounds().size(), Vector3::zero());
    m.RecalculateNormals();
    EXPECT_TRUE(m.normals().empty());
}

// The one-pass edit: only vertices inside the scaled sphere reach the mover, and the bounds
// come out as a full recalculation would give them, whatever the count (blocks, lanes, tails)
// and whichever of the machine's vector passes does it.
TEST(MeshTest, MovingNearVerticesYieldsTheBoundsOfARecalculation) {
    for (const int width : engine::NearPassWidths()) {
        const int before = engine::UseNearPass(width);
        for (int count : {0, 1, 3, 4, 5, 7, 8, 9, 255, 256, 257, 1031, 1035, 2100}) {
            std::vector<Vector3> vertices;
            for (int i = 0; i < count; ++i)
                vertices.push_back({std::sin(i * 1.3f) * 3, std::cos(i * 0.7f) * 2, i * 0.01f - 4});
            Mesh edited, plain;
            edited.setVertices(vertices);
            const Vector3 scale{2, 1, 0.5f}, center{1, 1, -2};
            int calls = 0;
            edited.MoveNear(scale, center, 4.0f, [&](Vector3& v, float sqr) {
                ++calls;
                EXPECT_NEAR(sqr, (Vector3::Scale(v, scale) - center).sqrMagnitude(), 1e-5f);
                EXPECT_LT(sqr, 4.0f);
                v.y += 10;  // out past every other vertex: the new bounds must see it
            });
            int near = 0;
            for (Vector3& v : vertices) {
                if ((Vector3::Scale(v, scale) - center).sqrMagnitude() >= 4.0f) continue;
                v.y += 10;
                ++near;
            }
            plain.setVertices(vertices);
            plain.RecalculateBounds();
            const std::string where =
                std::to_string(count) + " vertices, " + std::to_string(width) + " at a time";
            EXPECT_EQ(edited.vertices(), vertices) << where;
            EXPECT_EQ(edited.bounds().center, plain.bounds().center) << where;
            EXPECT_EQ(edited.bounds().extents, plain.bounds().extents) << where;
            EXPECT_EQ(calls, near) << where;
        }
        engine::UseNearPass(before);
    }
}

}  // namespace
}  // namespace od
