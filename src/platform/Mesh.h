#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Bounds.h"
#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace od {

// Triangles over an array of vertex positions, in the local space of the object that shows it.
// Plain data: copying a mesh copies its arrays. Bounds and normals follow vertex edits only
// when recalculated.
class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void setVertices(std::vector<Vector3> vertices);
    // Moves the vertex array out (the mesh is left without vertices) so a caller can edit it in
    // place and hand it back with setVertices: a large mesh is never copied for a small edit.
    std::vector<Vector3> TakeVertices() { return std::exchange(vertices_, {}); }
    // Three vertex indices per triangle (a, b, c); Cross(b - a, c - a) points out of its front.
    const std::vector<int>& triangles() const { return triangles_; }
    void setTriangles(std::vector<int> triangles);
    // One per vertex, or none.
    const std::vector<Vector3>& normals() const { return normals_; }
    void setNormals(std::vector<Vector3> normals);
    // One colour per vertex, or none. When there is one for every vertex the renderer draws
    // each vertex in its colour times the MeshRenderer's colour (so a white MeshRenderer shows
    // the colours as they are, and its alpha still makes the mesh translucent); otherwise the
    // MeshRenderer's colour alone. Colours move with their vertices: keep the arrays the same
    // length when editing.
    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> colors);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Hands every vertex v with d² = |v scaled by `scale` − center|² < sqrRadius to
    // `move(v, d²)`, which may change it, then recalculates the bounds: the whole edit costs
    // about one read of the array, so it suits meshes of millions of vertices with a few near
    // the centre.
    template <class Fn>
    void MoveNear(Vector3 scale, Vector3 center, float sqrRadius, Fn&& move) {
        MoveNear(scale, center, sqrRadius, &CallMoves<std::remove_reference_t<Fn>>, &move);
    }
    // The same with the moves handed over a block at a time: `moves(context, first, which,
    // sqrDistances, count)` moves first[which[k]], whose d² is sqrDistances[k], for k < count.
    using MovesFn = void (*)(void*, Vector3*, const std::int32_t*, const float*, int);
    void MoveNear(Vector3 scale, Vector3 center, float sqrRadius, MovesFn moves, void* context);

    Bounds bounds() const { return bounds_; }
    // Bounds of the current vertices (empty bounds at the origin when there are none).
    void RecalculateBounds();
    // Per-vertex normals averaged from the triangles around each vertex.
    void RecalculateNormals();

    // Changes on every edit, so what mirrors the mesh (renderer, collider) can tell.
    std::uint64_t version() const { return version_; }

    // Primitives centred on the origin, with normals and bounds. Counts below the minimum are
    // raised to it (3 segments, 2 rings).
    static Mesh Box(Vector3 size);
    // Round in x-z, standing along y.
    static Mesh Cylinder(float radius, float height, int segments = 16);
    static Mesh Sphere(float radius, int segments = 16, int rings = 8);
    // Flat in x-z, facing +y.
    static Mesh Plane(Vector2 size, int divisions = 1);

private:
    // One call per block, so the move itself is inlined here rather than called per vertex.
    template <class Fn>
    static void CallMoves(void* fn, Vector3* first, const std::int32_t* which, const float* sqr,
                          int count) {
        Fn& move = *static_cast<Fn*>(fn);
        for (int k = 0; k < count; ++k)
            move(first[which[k]], sqr[k]);
    }

    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace od
