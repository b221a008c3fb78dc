/*
 * Keeps merged vertex buffers in step with the still part of the scene. Update compares this
 * frame's candidates with the snapshot in members_, moves ids that changed or vanished into
 * movers_, and hands the rest to Rebuild. Rebuild bakes them into world space, sorts the triangles
 * into groups and uploads each group through GpuMeshCache. The `batched` flags run parallel to the
 * candidates and tell both Rebuild and the caller who draws what.
 */
#include "backends/desktop/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_map>

namespace od::desktop {

StaticBatches::~StaticBatches() {
    Free();
}

// Releases the GPU buffers before dropping their handles; the destructor and each rebuild both
// rely on it.
void StaticBatches::Free() {
    for (Batch& b : batches_)
        GpuMeshCache::Free(b.buffer);
    batches_.clear();
}

void StaticBatches::Update(const std::vector<Item>& candidates, std::vector<bool>& batched) {
    batched.assign(candidates.size(), false);
    std::vector<Member> now;
    now.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Item& c = candidates[i];
        // A known mover keeps its false flag and stays out of the comparison, so its further
        // movement causes no rebuild.
        if (movers_.contains(c.id)) continue;
        batched[i] = true;
        // Holds what the merged buffers depend on, so a difference in any field means they are
        // stale.
        now.push_back({c.id, c.mesh.get(), c.version, c.model.m, c.color, c.sheen});
    }
    // The comparison is by position too: the same items in another order are rebuilt, though none
    // becomes a mover.
    if (now == members_) return;

    // What changed since the batches were built leaves them for good; what is new joins.
    std::unordered_map<std::uint64_t, const Member*> before;
    // Points into members_, which therefore must stay untouched until the comparisons below are
    // done.
    for (const Member& m : members_)
        before.emplace(m.id, &m);
    std::unordered_set<std::uint64_t> present;
    for (const Item& c : candidates)
        present.insert(c.id);
    // If id 7 shifts in frame 2, it becomes a mover and the batches are rebuilt without it; when
    // it shifts again in frame 3, the check at the top skips it and the sets match.
    for (const Member& m : now)
        if (auto it = before.find(m.id); it != before.end() && !(*it->second == m))
            movers_.insert(m.id);
    // An id that vanished is a mover too. With 100 candidates, absent ids are dropped once movers_
    // holds more than 264.
    for (const Member& m : members_)
        if (!present.contains(m.id)) movers_.insert(m.id);
    // Forgotten only once they pile up (a new scene): a mesh that blinks stays out meanwhile.
    if (movers_.size() > 2 * candidates.size() + 64)
        std::erase_if(movers_, [&](std::uint64_t id) { return !present.contains(id); });
    members_.clear();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!batched[i]) continue;
        // The first pass flagged this candidate before it was found to be a mover, so the flag is
        // taken back.
        if (movers_.contains(candidates[i].id)) {
            batched[i] = false;
            continue;
        }
        const Item& c = candidates[i];
        members_.push_back({c.id, c.mesh.get(), c.version, c.model.m, c.color, c.sheen});
    }
    Rebuild(candidates, batched);
}

void StaticBatches::Rebuild(const std::vector<Item>& candidates, const std::vector<bool>& batched) {
    Free();
    ++rebuilds_;
    // One merged mesh per sheen and tile of the ground, in world space, the renderer's colour
    // baked into each vertex. Each triangle goes to the tile of its centre.
    struct Merged {
        std::vector<Vector3> vertices, normals;
        std::vector<Color> colors;
    };
    // The map is ordered by sheen first, so batches of equal sheen end up next to each other.
    std::map<std::tuple<float, int, int>, Merged> merged;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!batched[i]) continue;
        const Item& c = candidates[i];
        const Mesh& mesh = *c.mesh;
        const auto& v = mesh.vertices();
        const auto& t = mesh.triangles();
        const int count = static_cast<int>(v.size());
        // Normals or colours count only when there is one per vertex; otherwise the fallbacks
        // below apply.
        const bool smooth = mesh.normals().size() == v.size();
        const bool coloured = mesh.colors().size() == v.size();
        const Mat3 nm = NormalMatrix(c.model);
        // The matrix is stored by columns: elements 0, 3 and 6 make its first row.
        auto turned = [&](Vector3 n) {
            return Vector3{nm[0] * n.x + nm[3] * n.y + nm[6] * n.z,
                           nm[1] * n.x + nm[4] * n.y + nm[7] * n.z,
                           nm[2] * n.x + nm[5] * n.y + nm[8] * n.z}
                .normalized();
        };
        // Leftover indices are ignored: 7 indices give two triangles.
        for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
            const int corners[] = {t[k], t[k + 1], t[k + 2]};
            // A triangle with an index outside the vertices is skipped whole, before anything is
            // read through it.
            if (std::any_of(std::begin(corners), std::end(corners),
                            [&](int j) { return j < 0 || j >= count; }))
                continue;
            Vector3 world[3];
            for (int j = 0; j < 3; ++j)
                world[j] = TransformPoint(c.model, v[corners[j]]);
            const Vector3 middle = (world[0] + world[1] + world[2]) * (1.0f / 3);
            // Floor, not a plain cast, keeps tiles equal in size across zero: x = -10 falls in
            // tile -1, where a cast would give 0.
            Merged& into = merged[{c.sheen, static_cast<int>(std::floor(middle.x / kTile)),
                                   static_cast<int>(std::floor(middle.z / kTile))}];
            // Without normals each triangle is flat, with its face's normal.
            const Vector3 flat = smooth ? Vector3{}
                                        : turned(Vector3::Cross(v[corners[1]] - v[corners[0]],
                                                                v[corners[2]] - v[corners[0]]));
            for (int j = 0; j < 3; ++j) {
                into.vertices.push_back(world[j]);
                into.normals.push_back(smooth ? turned(mesh.normals()[corners[j]]) : flat);
                const Color k0 = coloured ? mesh.colors()[corners[j]] : Color::white();
                into.colors.push_back({k0.r * c.color.r, k0.g * c.color.g, k0.b * c.color.b, 1});
            }
        }
    }
    for (auto& [key, m] : merged) {
        Batch b;
        b.sheen = std::get<0>(key);
        // A group is created only when a triangle goes into it, so a first vertex exists. Starting
        // there keeps the world's origin out of the bounds.
        b.bounds = Bounds(m.vertices.front(), {});
        for (const Vector3& p : m.vertices)
            b.bounds.Encapsulate(p);
        Mesh mesh;
        // Corners are not shared between triangles, so the indices simply count up. The size is
        // taken before the vertices are moved away.
        std::vector<int> triangles(m.vertices.size());
        std::iota(triangles.begin(), triangles.end(), 0);
        mesh.setVertices(std::move(m.vertices));
        mesh.setNormals(std::move(m.normals));
        mesh.setColors(std::move(m.colors));
        mesh.setTriangles(std::move(triangles));
        GpuMeshCache::Fill(mesh, b.buffer);
        batches_.push_back(b);
    }
}

}  // namespace od::desktop
