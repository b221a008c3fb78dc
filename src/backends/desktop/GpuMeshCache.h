#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/Mesh.h"

namespace od::desktop {

// The meshes of the scene as vertex buffers on the graphics card, uploaded on first use and
// again after every edit (a dented body). A buffer no object has drawn for a while is freed.
class GpuMeshCache {
public:
    static constexpr int kKeepFrames = 120;  // frames an unused buffer survives

    struct Buffer {
        unsigned vao = 0;
        unsigned vbo = 0;
        int vertexCount = 0;  // triangles × 3; attribute 0 position, 1 normal, 2 colour
    };
    static constexpr int kFloatsPerVertex = 10;

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The buffer showing `mesh` as it is now; kept alive by the cache while in use.
    const Buffer& Get(const std::shared_ptr<Mesh>& mesh, std::uint64_t frame);
    // Frees what has not been drawn for kKeepFrames frames.
    void Trim(std::uint64_t frame);
    std::size_t size() const { return entries_.size(); }

    // Fills `buffer` (making its objects when it has none) with `mesh` as it is now.
    static void Fill(const Mesh& mesh, Buffer& buffer);
    static void Free(Buffer& buffer);

private:
    struct Entry {
        std::shared_ptr<Mesh> mesh;  // holds the address, so it cannot name another mesh
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
        Buffer buffer;
    };

    std::map<const Mesh*, Entry> entries_;
};

}  // namespace od::desktop
