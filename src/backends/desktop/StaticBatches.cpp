#include "backends/desktop/StaticBatches.h"

#include <map>
#include <unordered_map>

namespace od::desktop {

StaticBatches::~StaticBatches() {
    Free();
}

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
        if (movers_.contains(c.id)) continue;
        batched[i] = true;
        now.push_back({c.id, c.mesh.get(), c.version, c.model.m, c.color, c.sheen});
    }
    if (now == members_) return;

    // What changed since the batches were built leaves them for good; what is new joins.
    std::unordered_map<std::uint64_t, const Member*> before;
    for (const Member& m : members_)
        before.emplace(m.id, &m);
    std::unordered_set<std::uint64_t> present;
    for (const Item& c : candidates)
        present.insert(c.id);
    for (const Member& m : now)
        if (auto it = before.find(m.id); it != before.end() && !(*it->second == m))
            movers_.insert(m.id);
    for (const Member& m : members_)
        if (!present.contains(m.id)) movers_.insert(m.id);
    // Forgotten only once they pile up (a new scene): a mesh that blinks stays out meanwhile.
    if (movers_.size() > 2 * candidates.size() + 64)
        std::erase_if(movers_, [&](std::uint64_t id) { return !present.contains(id); });
    members_.clear();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!batched[i]) continue;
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
    // One merged mesh per sheen, in world space, the renderer's colour baked into each vertex.
    struct Merged {
        std::vector<Vector3> vertices, normals;
        std::vector<Color> colors;
        std::vector<int> triangles;
    };
    std::map<float, Merged> merged;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!batched[i]) continue;
        const Item& c = candidates[i];
        const Mesh& mesh = *c.mesh;
        Merged& into = merged[c.sheen];
        const auto& v = mesh.vertices();
        const auto& t = mesh.triangles();
        const int count = static_cast<int>(v.size());
        const bool smooth = mesh.normals().size() == v.size();
        const bool coloured = mesh.colors().size() == v.size();
        const Mat3 nm = NormalMatrix(c.model);
        auto add = [&](int k, Vector3 n) {
            into.vertices.push_back(TransformPoint(c.model, v[k]));
            into.normals.push_back(Vector3{nm[0] * n.x + nm[3] * n.y + nm[6] * n.z,
                                           nm[1] * n.x + nm[4] * n.y + nm[7] * n.z,
                                           nm[2] * n.x + nm[5] * n.y + nm[8] * n.z}
                                       .normalized());
            const Color k0 = coloured ? mesh.colors()[k] : Color::white();
            into.colors.push_back({k0.r * c.color.r, k0.g * c.color.g, k0.b * c.color.b, 1});
        };
        if (smooth) {
            const int base = static_cast<int>(into.vertices.size());
            for (int k = 0; k < count; ++k)
                add(k, mesh.normals()[k]);
            for (int k : t)
                into.triangles.push_back(k < 0 || k >= count ? -1 : base + k);
            continue;
        }
        // Without normals each triangle is flat: its corners of its own with its face's normal.
        for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
            const int a = t[k], b = t[k + 1], d = t[k + 2];
            if (a < 0 || b < 0 || d < 0 || a >= count || b >= count || d >= count) continue;
            const Vector3 n = Vector3::Cross(v[b] - v[a], v[d] - v[a]).normalized();
            for (int corner : {a, b, d}) {
                into.triangles.push_back(static_cast<int>(into.vertices.size()));
                add(corner, n);
            }
        }
    }
    for (auto& [sheen, m] : merged) {
        Mesh mesh;
        mesh.setVertices(std::move(m.vertices));
        mesh.setNormals(std::move(m.normals));
        mesh.setColors(std::move(m.colors));
        mesh.setTriangles(std::move(m.triangles));
        Batch b;
        b.sheen = sheen;
        GpuMeshCache::Fill(mesh, b.buffer);
        batches_.push_back(b);
    }
}

}  // namespace od::desktop
