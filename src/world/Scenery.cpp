/*
 * Builds one mesh out of a list of simple parts and gives it to the object's mesh filter on
 * creation. Each part starts as a unit shape, is scaled, turned and moved into place, and gets one
 * colour whose brightness varies with the seed and the part's index. Vertices, colours and
 * triangles of all parts go into shared arrays, so the indices of each part are shifted by the
 * vertices before it.
 */
#include "world/Scenery.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/MeshFilter.h"
#include "platform/Quaternion.h"

namespace od {

namespace {

// The unit shape, centred on the origin, one metre along each axis.
Mesh UnitShape(SceneryPart::Shape shape, int segments) {
    switch (shape) {
        case SceneryPart::Shape::Box:
            return Mesh::Box({1, 1, 1});
        case SceneryPart::Shape::Cylinder:
            return Mesh::Cylinder(0.5f, 1, segments);
        case SceneryPart::Shape::Sphere:
            // Half as many rings as segments, but at least 2: 12 segments give 6, and 3 give 2
            // rather than 1.
            return Mesh::Sphere(0.5f, segments, std::max(2, segments / 2));
        case SceneryPart::Shape::Cone:
        case SceneryPart::Shape::Wedge: {
            // Drawn together at the top: to the axis (a cone) or to the middle in x (a ridge).
            const bool cone = shape == SceneryPart::Shape::Cone;
            Mesh m = cone ? Mesh::Cylinder(0.5f, 1, segments) : Mesh::Box({1, 1, 1});
            // The vertices are taken out of the mesh to be edited and must be set again below. In
            // a ridge the top corner (0.5, 0.5, -0.5) becomes (0, 0.5, -0.5).
            std::vector<Vector3> v = m.TakeVertices();
            for (Vector3& p : v)
                if (p.y > 0) p = {0, p.y, cone ? 0 : p.z};
            m.setVertices(std::move(v));
            return m;
        }
    }
    // Reached only by a shape value outside the enum.
    return Mesh::Box({1, 1, 1});
}

// A brightness factor in 1 ± jitter, the same for the same seed and part.
float Shade(int seed, std::size_t part, float jitter) {
    // The arithmetic is unsigned, so overflow wraps in a defined way and the hash repeats exactly.
    std::uint32_t h = static_cast<std::uint32_t>(seed) * 2654435761u ^
                      static_cast<std::uint32_t>(part) * 2246822519u;
    h ^= h >> 15;
    h *= 2654435761u;
    h ^= h >> 13;
    const float unit = static_cast<float>(h % 10000u) / 9999.0f;  // 0..1
    // With a jitter of 0.1 the factor runs from 0.9 at unit 0 to 1.1 at unit 1.
    return 1 + jitter * (2 * unit - 1);
}

bool Degenerate(const Vector3& a, const Vector3& b, const Vector3& c) {
    // The cross product's length is twice the triangle's area, so this compares a squared area and
    // needs no square root.
    return Vector3::Cross(b - a, c - a).sqrMagnitude() < 1e-12f;
}

}  // namespace

void SceneryPart::Describe(RecordBuilder<SceneryPart>& b) {
    b.Field("shape", &SceneryPart::shape)
        .Field("position", &SceneryPart::position)
        .Field("rotation", &SceneryPart::rotation)
        .Field("size", &SceneryPart::size)
        .Field("color", &SceneryPart::color);
}

Mesh Scenery::Build() const {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<int> triangles;
    // Limited to 1 so that the brightness factor stays within 0..2 and no colour turns negative.
    const float spread = std::clamp(jitter, 0.0f, 1.0f);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const SceneryPart& part = parts[i];
        const Mesh shape = UnitShape(part.shape, segments);
        const Quaternion turn = Quaternion::Euler(part.rotation);
        const int first = static_cast<int>(vertices.size());
        // Scaling comes before the turn, so `size` runs along the part's own axes.
        for (const Vector3& p : shape.vertices())
            vertices.push_back(part.position + turn * Vector3::Scale(p, part.size));
        // The index is part of the hash: inserting a part changes the shades of those after it.
        const float k = Shade(seed, i, spread);
        const Color c{std::min(1.0f, part.color.r * k), std::min(1.0f, part.color.g * k),
                      std::min(1.0f, part.color.b * k), part.color.a};
        // One colour per vertex keeps this array in step with `vertices`.
        colors.insert(colors.end(), shape.vertices().size(), c);
        const std::vector<int>& t = shape.triangles();
        for (std::size_t j = 0; j + 2 < t.size(); j += 3) {
            const int a = first + t[j], b = first + t[j + 1], c3 = first + t[j + 2];
            const auto at = [&](int n) { return vertices[static_cast<std::size_t>(n)]; };
            // Only the triangle is dropped; its vertices stay, so the later indices remain valid.
            if (Degenerate(at(a), at(b), at(c3))) continue;  // a cone's or ridge's pinched top
            triangles.insert(triangles.end(), {a, b, c3});
        }
    }
    Mesh mesh;
    mesh.name = "Scenery";
    mesh.setVertices(std::move(vertices));
    mesh.setTriangles(std::move(triangles));
    // No normals: the faces are drawn flat, as the low-poly look wants.
    mesh.setColors(std::move(colors));
    mesh.RecalculateBounds();
    return mesh;
}

void Scenery::OnCreated() {
    if (auto* filter = GetComponent<MeshFilter>())
        filter->setSharedMesh(std::make_shared<Mesh>(Build()));
}

void Scenery::Describe(ClassBuilder<Scenery>& c) {
    c.Field("parts", &Scenery::parts)
        .Field("jitter", &Scenery::jitter)
        .Field("seed", &Scenery::seed)
        .Field("segments", &Scenery::segments);
}

}  // namespace od
