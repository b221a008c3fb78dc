/*
 * Turns a collider's settings into a Bullet shape in two steps. ParamsOf gathers what matters into
 * a plain value that can be compared with an earlier one, and BuildShape makes the shape from that
 * value alone, plus the cooked mesh for mesh kinds. Cook takes the mesh copy both steps work from,
 * so the same copy must be given to both.
 */
#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/SphereCollider.h"

namespace od::engine {

namespace {
// Bullet cannot take shapes of no thickness.
constexpr float kThinnest = 1e-4f;

// Takes negative sizes as their absolute value and lifts anything thinner to the minimum, so 0
// becomes 0.0001.
float Positive(float v) {
    return std::max(std::fabs(v), kThinnest);
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float Component(Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 2 ? v.z : v.y);
}
}  // namespace

// Whatever is none of the first three counts as a mesh collider, and ParamsOf casts on the
// strength of that answer. A new collider class needs its own case here.
ColliderType TypeOf(const Collider& collider) {
    if (dynamic_cast<const BoxCollider*>(&collider)) return ColliderType::Box;
    if (dynamic_cast<const SphereCollider*>(&collider)) return ColliderType::Sphere;
    if (dynamic_cast<const CapsuleCollider*>(&collider)) return ColliderType::Capsule;
    return ColliderType::Mesh;
}

// `type` must be what TypeOf gives for this collider, as the casts below are unchecked. Centre and
// trigger flag are recorded although BuildShape does not read them, so a change to either also
// makes the parameters compare unequal.
ShapeParams ParamsOf(const Collider& collider, ColliderType type, Vector3 lossyScale,
                     const CookedMesh* cooked, bool convexOnly) {
    ShapeParams s;
    s.scale = lossyScale;
    s.center = collider.center;
    s.trigger = collider.isTrigger;
    switch (type) {
        case ColliderType::Box:
            s.kind = ShapeKind::Box;
            s.dims = static_cast<const BoxCollider&>(collider).size;
            break;
        case ColliderType::Sphere:
            s.kind = ShapeKind::Sphere;
            s.dims = {static_cast<const SphereCollider&>(collider).radius, 0, 0};
            break;
        case ColliderType::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(collider);
            s.kind = ShapeKind::Capsule;
            s.dims = {c.radius, c.height, 0};
            const int axis = c.direction;
            // An axis outside 0 to 2 falls back to y, which keeps the axis arithmetic in
            // BuildShape within range.
            s.axis = axis >= 0 && axis <= 2 ? axis : 1;
            break;
        }
        case ColliderType::Mesh: {
            const bool convex = static_cast<const MeshCollider&>(collider).convex || convexOnly;
            // Mesh kinds are chosen only when there are cooked vertices, and the concave kind only
            // when there are triangles too; BuildShape relies on this when it reads `cooked`
            // without a check. A convex mesh needs no triangles, since its hull comes from the
            // points.
            if (!cooked || cooked->vertices.empty())
                s.kind = ShapeKind::Empty;
            else if (convex)
                s.kind = ShapeKind::ConvexMesh;
            else
                s.kind = cooked->triangles.empty() ? ShapeKind::Empty : ShapeKind::ConcaveMesh;
            // The mesh collider has no centre of its own: its vertices say where it is.
            s.center = {};
            break;
        }
    }
    return s;
}

BuiltShape::BuiltShape() = default;
BuiltShape::~BuiltShape() {
    // The shape reads the triangle arrays: it goes first.
    shape.reset();
    triangles.reset();
}
// Moving a vector hands over its buffer, so the addresses Bullet holds into `positions` and
// `indices` stay good after a move.
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;

BuiltShape BuildShape(const ShapeParams& params, const CookedMesh* cooked) {
    BuiltShape out;
    // Box, sphere and capsule look the same mirrored, so they use the scale without its sign. The
    // mesh kinds below use the signed scale, as a mirrored mesh is a different shape.
    const Vector3 scale = Abs(params.scale);
    switch (params.kind) {
        case ShapeKind::Empty:
            out.shape = std::make_unique<btEmptyShape>();
            break;
        case ShapeKind::Box: {
            // Bullet wants half extents: size (2, 1, 0) at scale (-1, 3, 1) gives 1, 1.5 and
            // 0.00005.
            const Vector3 size = Vector3::Scale(params.dims, scale);
            out.shape = std::make_unique<btBoxShape>(btVector3(
                Positive(size.x) * 0.5f, Positive(size.y) * 0.5f, Positive(size.z) * 0.5f));
            break;
        }
        case ShapeKind::Sphere: {
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1,
            // 2, 3) becomes 1.5.
            const float s = std::max({scale.x, scale.y, scale.z});
            out.shape = std::make_unique<btSphereShape>(Positive(params.dims.x * s));
            break;
        }
        case ShapeKind::Capsule: {
            // The radius follows the larger of the two cross axes, the length its own axis.
            const int a = params.axis;
            const float across =
                std::max(Component(scale, (a + 1) % 3), Component(scale, (a + 2) % 3));
            const float radius = Positive(params.dims.x * across);
            const float height = std::fabs(params.dims.y * Component(scale, a));
            // Bullet's capsule length leaves out the round ends. Radius 0.5 and height 2 along y
            // at scale (1, 2, 3) give radius 1.5 and height 4, leaving a straight part of 1. A
            // capsule shorter than its two ends gets 0 and acts as a sphere.
            const float straight = std::max(height - 2 * radius, 0.0f);
            if (a == 0)
                out.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
            else if (a == 2)
                out.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
            else
                out.shape = std::make_unique<btCapsuleShape>(radius, straight);
            break;
        }
        case ShapeKind::ConvexMesh: {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds until all points are in; the call after the loop
            // then works them out once.
            for (const Vector3& v : cooked->vertices)
                hull->addPoint(ToBt(Vector3::Scale(v, params.scale)), false);
            hull->recalcLocalAabb();
            out.shape = std::move(hull);
            break;
        }
        case ShapeKind::ConcaveMesh: {
            out.positions.reserve(cooked->vertices.size() * 3);
            for (const Vector3& v : cooked->vertices) {
                const Vector3 p = Vector3::Scale(v, params.scale);
                out.positions.insert(out.positions.end(), {p.x, p.y, p.z});
            }
            // Both arrays must be complete before their addresses are taken below, because Bullet
            // keeps the pointers and builds its tree from them at once. Growing either array later
            // would leave those pointers dangling.
            out.indices = cooked->triangles;
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(out.indices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.indices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(cooked->vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(out.positions.data());
            part.m_vertexStride = 3 * sizeof(float);
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            out.triangles = std::make_unique<btTriangleIndexVertexArray>();
            out.triangles->addIndexedMesh(part, PHY_INTEGER);
            out.shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
            break;
        }
    }
    return out;
}

CookedMesh Cook(const Collider& meshCollider) {
    CookedMesh out;
    const auto* mc = dynamic_cast<const MeshCollider*>(&meshCollider);
    if (!mc || !mc->sharedMesh) return out;
    const Mesh& mesh = *mc->sharedMesh;
    out.vertices = mesh.vertices();
    const auto& tris = mesh.triangles();
    const int n = mesh.vertexCount();
    // Leftover indices at the end are dropped: 7 indices give two triangles. Vertices are all
    // kept, so the surviving indices need no renumbering.
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const bool valid = std::all_of(tris.begin() + static_cast<long>(t),
                                       tris.begin() + static_cast<long>(t + 3),
                                       [n](int i) { return i >= 0 && i < n; });
        if (valid) out.triangles.insert(out.triangles.end(), {tris[t], tris[t + 1], tris[t + 2]});
    }
    return out;
}

}  // namespace od::engine
