/*
 * Holds the data of a mesh (vertices, triangles, normals, colours) and builds the basic shapes.
 * The setters, the two recalculations and the dent edit MoveNear each raise version_, so whoever
 * remembers an earlier number can tell that the mesh has changed. The shape functions collect
 * vertices and triangles in a Builder, whose Finish hands them to a new Mesh and computes its
 * bounds. The shapes are centred on the origin, and their triangles are wound so that the cross
 * product of their edges points along the normals.
 */
#include "platform/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace od {

// Leaves bounds_ and normals_ as they were: after moving vertices, call RecalculateBounds, and
// RecalculateNormals if the shape has changed.
void Mesh::setVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    ++version_;
}

void Mesh::setTriangles(std::vector<int> triangles) {
    triangles_ = std::move(triangles);
    ++version_;
}

void Mesh::setNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::setColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    ++version_;
}

void Mesh::RecalculateBounds() {
    // A mesh without vertices ends with the default Bounds, not those of its former shape.
    bounds_ = Bounds();
    if (!vertices_.empty()) {
        // One min/max pass; centre and extents only once at the end (a mesh-damage hit on a
        // large mesh ends with this, so it must cost about one read of the array).
        Vector3 lo = vertices_.front(), hi = lo;
        for (const Vector3& v : vertices_) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        bounds_.SetMinMax(lo, hi);
    }
    ++version_;
}

// Sums the face normals at each vertex by index, not by position. Vertices duplicated at one place
// stay separate, so a box keeps its hard edges, but the seam of a cylinder or sphere gets a normal
// from one side only.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size());
    const std::size_t n = vertices_.size();
    // Written as t + 2 < size so that an empty list, or one or two leftover indices, are never
    // read as a triangle.
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const auto a = static_cast<std::size_t>(triangles_[t]);
        const auto b = static_cast<std::size_t>(triangles_[t + 1]);
        const auto c = static_cast<std::size_t>(triangles_[t + 2]);
        // A negative index became a huge number in the cast, so this one test skips indices out of
        // range at both ends.
        if (a >= n || b >= n || c >= n) continue;
        // Unnormalised, so bigger triangles weigh more.
        const Vector3 face =
            Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vector3& s : sums)
        s = s.normalized();
    normals_ = std::move(sums);
    ++version_;
}

namespace {

struct Builder {
    std::vector<Vector3> vertices, normals;
    std::vector<int> triangles;

    // Keeps vertices and normals the same length and returns the new vertex's index for use in
    // Triangle.
    int Add(Vector3 p, Vector3 n) {
        vertices.push_back(p);
        normals.push_back(n);
        return static_cast<int>(vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }

    // Moves the lists out, so a Builder is good for one mesh. The bounds come last because they
    // are read from the vertices just set.
    Mesh Finish(std::string name) {
        Mesh m;
        m.name = std::move(name);
        m.setVertices(std::move(vertices));
        m.setTriangles(std::move(triangles));
        m.setNormals(std::move(normals));
        m.RecalculateBounds();
        return m;
    }
};

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Around the y axis: angle 0 points along +z, growing towards +x.
Vector3 Around(float angle) {
    return {std::sin(angle), 0, std::cos(angle)};
}

}  // namespace

Mesh Mesh::Box(Vector3 size) {
    const Vector3 h = size * 0.5f;
    Builder b;
    // Each face: its normal n and two edge directions u, v with Cross(u, v) = n.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& f : faces) {
        const Vector3 n = f[0];
        // For a size of (2, 4, 6), h is (1, 2, 3): the +x face has its centre at (1, 0, 0), u =
        // (0, 2, 0) and v = (0, 0, 3), so its first corner is (1, -2, -3).
        const Vector3 c = Vector3::Scale(n, h);
        const Vector3 u = Vector3::Scale(f[1], h), v = Vector3::Scale(f[2], h);
        const int i0 = b.Add(c - u - v, n);
        const int i1 = b.Add(c + u - v, n);
        const int i2 = b.Add(c + u + v, n);
        const int i3 = b.Add(c - u + v, n);
        b.Triangle(i0, i1, i2);
        b.Triangle(i0, i2, i3);
    }
    return b.Finish("Box");
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float top = height * 0.5f;
    Builder b;
    // The side: a seam of duplicated vertices so each keeps its own radial normal.
    for (int i = 0; i <= segments; ++i) {
        const Vector3 d = Around(kTau * static_cast<float>(i) / static_cast<float>(segments));
        b.Add(d * radius + Vector3{0, -top, 0}, d);
        b.Add(d * radius + Vector3{0, top, 0}, d);
    }
    for (int i = 0; i < segments; ++i) {
        // Column i holds its bottom vertex at 2i and its top one at 2i + 1; the extra column at
        // the seam lets the last quad read on without wrapping round.
        const int b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        b.Triangle(b0, b1, t0);
        b.Triangle(b1, t1, t0);
    }
    // The caps, flat.
    for (const float y : {top, -top}) {
        const Vector3 n{0, y >= 0 ? 1.0f : -1.0f, 0};
        // The caps have vertices of their own, as the side's normals point outwards and these up
        // or down. The ring follows the centre directly, hence centre + 1 + i below.
        const int centre = b.Add({0, y, 0}, n);
        for (int i = 0; i <= segments; ++i) {
            const Vector3 d = Around(kTau * static_cast<float>(i) / static_cast<float>(segments));
            b.Add(d * radius + Vector3{0, y, 0}, n);
        }
        for (int i = 0; i < segments; ++i) {
            const int r0 = centre + 1 + i, r1 = r0 + 1;
            // Seen from below the ring runs the other way, so the bottom cap swaps two corners to
            // face down.
            if (n.y > 0)
                b.Triangle(centre, r0, r1);
            else
                b.Triangle(centre, r1, r0);
        }
    }
    return b.Finish("Cylinder");
}

Mesh Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    const int stride = segments + 1;
    for (int j = 0; j <= rings; ++j) {
        // Rows run from the pole at +y (0) to the one at -y (pi).
        const float polar =
            std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(rings);
        for (int i = 0; i <= segments; ++i) {
            const Vector3 d = Around(kTau * static_cast<float>(i) / static_cast<float>(segments));
            const Vector3 n{std::sin(polar) * d.x, std::cos(polar), std::sin(polar) * d.z};
            b.Add(n * radius, n);
        }
    }
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i) {
            const int a = j * stride + i, bb = a + 1, c = a + stride, d = c + 1;
            // The triangles that would shrink to a line at the poles are left out.
            if (j != 0) b.Triangle(a, c, bb);
            // With 3 segments and 2 rings, each row keeps one triangle per segment, 6 in all.
            if (j != rings - 1) b.Triangle(bb, c, d);
        }
    }
    return b.Finish("Sphere");
}

Mesh Mesh::Plane(Vector2 size, int divisions) {
    divisions = std::max(divisions, 1);
    Builder b;
    const int stride = divisions + 1;
    for (int j = 0; j <= divisions; ++j) {
        for (int i = 0; i <= divisions; ++i) {
            // From -0.5 to 0.5: two divisions give -0.5, 0 and 0.5, so 9 vertices and 8 triangles.
            const float fx = static_cast<float>(i) / static_cast<float>(divisions) - 0.5f;
            const float fz = static_cast<float>(j) / static_cast<float>(divisions) - 0.5f;
            b.Add({fx * size.x, 0, fz * size.y}, Vector3::up());
        }
    }
    for (int j = 0; j < divisions; ++j) {
        for (int i = 0; i < divisions; ++i) {
            const int p00 = j * stride + i, p10 = p00 + 1, p01 = p00 + stride, p11 = p01 + 1;
            // Goes along +z before +x, which makes the face point up.
            b.Triangle(p00, p01, p10);
            b.Triangle(p10, p01, p11);
        }
    }
    return b.Finish("Plane");
}

}  // namespace od
