/*
 * Tells whether the ground under a wheel is loose or hard, and its colour. A query first brings a
 * function-static index of painted planes up to date with the current world, then looks up the one
 * grid cell holding the point. A plane found there decides the answer by its colour; otherwise the
 * collider's renderer does, and failing that the default surface is returned. The index must be
 * refreshed before each lookup, since it holds planes of one scene only.
 */
#include "engine/vehicle/GroundSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/scene/World.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/Collider.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace od::engine {

namespace {
constexpr float kCell = 16;         // m: the painted planes are filed by square cells this size
constexpr float kPlaneReach = 0.15f;  // m above or below a plane a wheel still counts as on it

struct Plane {
    Ref<Transform> transform;
    float halfX = 0, halfZ = 0;
    Color color;
};

// The painted planes of the loaded scene (roads, lines, patches), filed by cell. They are
// content: made once per scene, when its first root changes.
struct PlaneIndex {
    const World* world = nullptr;
    Ref<SceneObject> firstRoot;
    std::vector<Plane> planes;
    std::unordered_map<std::int64_t, std::vector<int>> cells;

    static std::int64_t Key(int x, int z) {
        // The unsigned cast keeps a negative z from sign-extending over the bits of x: (1, -1)
        // gives 0x00000001FFFFFFFF.
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
    }
    // Floor rather than truncation, so -1 m falls in cell -1 and cell 0 is no wider than the
    // others.
    static int CellOf(float v) { return static_cast<int>(std::floor(v / kCell)); }

    void Refresh(const World& w) {
        SceneObject* first = w.firstRoot();
        // A world without a root never matches here, so its index is rebuilt on every call.
        if (world == &w && firstRoot.get() == first && first) return;
        world = &w;
        firstRoot = first;
        planes.clear();
        cells.clear();
        w.Visit(false, [this](SceneObject& o) {
            const MeshFilter* f = o.GetComponent<MeshFilter>();
            const MeshRenderer* r = f ? f->renderer() : nullptr;
            if (!r || f->shape != PrimitiveShape::Plane || !r->isActiveAndEnabled()) return true;
            Add({&o.transform(), f->size.x / 2, f->size.z / 2, r->color});
            return true;
        });
    }

    void Add(const Plane& p) {
        const Transform& t = *p.transform.get();
        float x0 = INFINITY, x1 = -INFINITY, z0 = INFINITY, z1 = -INFINITY;
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const Vector3 c = t.TransformPoint({sx * p.halfX, 0, sz * p.halfZ});
                x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
                z0 = std::min(z0, c.z), z1 = std::max(z1, c.z);
            }
        const int index = static_cast<int>(planes.size());
        planes.push_back(p);
        // Filed in every cell its world box overlaps, so a lookup needs one cell only: x from -4
        // to 20 covers cells -1 to 1. A turned plane's box also takes in cells it misses; the
        // bounds test in At rejects those points.
        for (int x = CellOf(x0); x <= CellOf(x1); ++x)
            for (int z = CellOf(z0); z <= CellOf(z1); ++z)
                cells[Key(x, z)].push_back(index);
    }

    // The topmost plane lying at `point`, or nullptr.
    const Plane* At(Vector3 point) const {
        const auto it = cells.find(Key(CellOf(point.x), CellOf(point.z)));
        if (it == cells.end()) return nullptr;
        const Plane* top = nullptr;
        float topY = -INFINITY;
        for (int i : it->second) {
            const Plane& p = planes[static_cast<std::size_t>(i)];
            const Transform* t = p.transform.get();
            if (!t) continue;
            // In the plane's own space the half sizes apply directly, however the plane is turned.
            const Vector3 local = t->InverseTransformPoint(point);
            const float y = t->position().y;
            if (std::abs(local.x) > p.halfX || std::abs(local.z) > p.halfZ) continue;
            if (std::abs(point.y - y) > kPlaneReach || y <= topY) continue;
            top = &p;
            topY = y;
        }
        // Points into planes, so it is valid only until the next Refresh.
        return top;
    }
};

PlaneIndex& Planes() {
    static PlaneIndex index;
    return index;
}

GroundSurface Of(Color c) {
    return {GroundSurface::LooseColor(c), c};
}
}  // namespace

bool GroundSurface::LooseColor(Color c) {
    const float most = std::max({c.r, c.g, c.b});
    const float least = std::min({c.r, c.g, c.b});
    // Grey (0.3, 0.3, 0.32) has a spread of 0.02 and is hard; green (0.3, 0.5, 0.2) spreads 0.3
    // with a peak of 0.5 and is loose; bright yellow (0.9, 0.8, 0.1) peaks too high and stays
    // hard.
    return most - least > 0.06f && most < 0.65f;
}

GroundSurface GroundSurface::At(Vector3 point, const Collider* standsOn) {
    if (const World* world = World::Current()) {
        PlaneIndex& planes = Planes();
        planes.Refresh(*world);
        if (const Plane* p = planes.At(point)) return Of(p->color);
    }
    if (standsOn)
        if (const MeshRenderer* r = standsOn->gameObject().GetComponent<MeshRenderer>())
            return Of(r->color);
    return {};
}

}  // namespace od::engine
