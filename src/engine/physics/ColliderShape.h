#pragma once

// What a collider's Bullet shape is made of, and how it is made. Parameters that compare equal
// give the same shape, so a collider's shape is rebuilt only when its parameters change.

#include <memory>
#include <vector>

#include "platform/Collider.h"
#include "platform/Vector3.h"

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace od::engine {

enum class ColliderType { Box, Sphere, Capsule, Mesh };
enum class ShapeKind { Empty, Box, Sphere, Capsule, ConvexMesh, ConcaveMesh };

// A mesh collider's vertices and triangles as they were when it joined physics.
struct CookedMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // only whole triangles with valid indices
};

struct ShapeParams {
    ShapeKind kind = ShapeKind::Empty;
    Vector3 dims{};    // box: size; sphere: (radius); capsule: (radius, height)
    int axis = 1;      // capsule: 0 x, 1 y, 2 z
    Vector3 scale{};   // the object's lossy scale
    Vector3 center{};  // the collider's centre, unscaled
    bool trigger = false;

    friend bool operator==(const ShapeParams& a, const ShapeParams& b) {
        auto same = [](Vector3 u, Vector3 v) { return u.x == v.x && u.y == v.y && u.z == v.z; };
        return a.kind == b.kind && same(a.dims, b.dims) && a.axis == b.axis &&
               same(a.scale, b.scale) && same(a.center, b.center) && a.trigger == b.trigger;
    }
};

ColliderType TypeOf(const Collider& collider);

// `convexOnly`: the collider sits on a dynamic body, where only convex shapes can move.
ShapeParams ParamsOf(const Collider& collider, ColliderType type, Vector3 lossyScale,
                     const CookedMesh* cooked, bool convexOnly);

// Keeps a triangle mesh's arrays alive for as long as the shape that reads them.
struct BuiltShape {
    std::vector<float> positions;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btCollisionShape> shape;

    BuiltShape();
    ~BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;
};

BuiltShape BuildShape(const ShapeParams& params, const CookedMesh* cooked);

// Snapshot of a mesh collider's mesh, keeping only triangles whose indices are valid.
CookedMesh Cook(const Collider& meshCollider);

}  // namespace od::engine
