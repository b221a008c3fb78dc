#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "backends/desktop/GpuMeshCache.h"
#include "backends/desktop/Mat4.h"
#include "platform/Bounds.h"
#include "platform/Color.h"
#include "platform/Mesh.h"

namespace od::desktop {

// The still, opaque meshes of the scene merged into one vertex buffer in world space per
// material (the renderer's colour goes into the vertex colours, so only the shading that is not
// a colour, the sheen, tells materials apart) and per square tile of the ground, so that the
// renderer can leave out the tiles a view or the shadow map does not reach: a whole level is
// then a few dozen draw calls, and fewer from any one place.
// Rebuilt only when the set changes. A mesh that moves, changes, or comes and goes is left out
// of the batches from then on and drawn on its own, so a mover costs at most one rebuild.
class StaticBatches {
public:
    struct Item {
        // The renderer's handle: the same from frame to frame, and never that of a renderer
        // of another scene that happened to take the same place in memory.
        std::uint64_t id;
        std::shared_ptr<Mesh> mesh;
        std::uint64_t version;
        Mat4 model;
        Color color;
        float sheen;
    };
    static constexpr float kTile = 250;  // m on a side

    struct Batch {
        GpuMeshCache::Buffer buffer;
        float sheen;
        Bounds bounds;  // of its vertices, in the world
    };

    StaticBatches() = default;
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // This frame's still candidates, in the scene's order. Afterwards `batched[i]` tells whether
    // candidate i is drawn by the batches (otherwise the caller draws it).
    void Update(const std::vector<Item>& candidates, std::vector<bool>& batched);
    const std::vector<Batch>& batches() const { return batches_; }
    int rebuilds() const { return rebuilds_; }

private:
    struct Member {
        std::uint64_t id;
        const Mesh* mesh;
        std::uint64_t version;
        std::array<float, 16> model;
        Color color;
        float sheen;
        friend bool operator==(const Member&, const Member&) = default;
    };
    void Rebuild(const std::vector<Item>& candidates, const std::vector<bool>& batched);
    void Free();

    std::vector<Member> members_;
    std::unordered_set<std::uint64_t> movers_;
    std::vector<Batch> batches_;
    int rebuilds_ = 0;
};

}  // namespace od::desktop
