/*
 * Expands meshes into plain triangle lists on the graphics card and keeps one buffer per mesh. Get
 * refills an entry when the mesh's version has changed and stamps it with the frame; Trim frees
 * entries by that stamp, so both need the same rising frame counter. Creating, filling and
 * freeing, the destructor included, need the GL context current.
 */
#include "backends/desktop/GpuMeshCache.h"

#include "backends/desktop/Gl.h"
#include "backends/desktop/VertexLayout.h"

#include <vector>

namespace od::desktop {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, e] : entries_)
        Free(e.buffer);
}

// Resetting the struct leaves both names 0, so a second Free does nothing and a later Fill makes
// new objects.
void GpuMeshCache::Free(Buffer& b) {
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    b = {};
}

void GpuMeshCache::Fill(const Mesh& mesh, Buffer& b) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    const auto& n = mesh.normals();
    const auto& colors = mesh.colors();
    // Normals and colours count only when there is exactly one per vertex; otherwise the whole
    // mesh uses the fallback.
    const bool smooth = n.size() == v.size();
    const bool coloured = colors.size() == v.size();
    std::vector<float> data;
    data.reserve(t.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const int a = t[i], bi = t[i + 1], c = t[i + 2];
        const int count = static_cast<int>(v.size());
        // One bad index drops the whole triangle, so vertexCount can be smaller than the index
        // count.
        if (a < 0 || bi < 0 || c < 0 || a >= count || bi >= count || c >= count) continue;
        // Without normals, each triangle is shaded flat.
        const Vector3 flat = Vector3::Cross(v[bi] - v[a], v[c] - v[a]).normalized();
        for (int corner : {a, bi, c}) {
            const Vector3 p = v[corner];
            const Vector3 nn = smooth ? n[corner] : flat;
            // White where the mesh has no colours: the MeshRenderer's colour then shows alone.
            const Color k = coloured ? colors[corner] : Color::white();
            data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, k.r, k.g, k.b, k.a});
        }
    }
    if (!b.vao) glGenVertexArrays(1, &b.vao);
    if (!b.vbo) glGenBuffers(1, &b.vbo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    // Corners are not shared: a quad of 4 vertices and 2 triangles becomes 6 vertices, 60 floats,
    // 240 bytes.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    SetFloatLayout({3, 3, 4});  // position, normal, colour: kFloatsPerVertex
    b.vertexCount = static_cast<int>(data.size() / kFloatsPerVertex);
}

const GpuMeshCache::Buffer& GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh,
                                              std::uint64_t frame) {
    auto [it, added] = entries_.try_emplace(mesh.get());
    Entry& e = it->second;
    // The version is compared by inequality, so a change in either direction refills the buffer,
    // reusing its GL objects.
    if (added || e.version != mesh->version()) {
        e.mesh = mesh;
        e.version = mesh->version();
        Fill(*mesh, e.buffer);
    }
    e.lastUsed = frame;
    return e.buffer;
}

void GpuMeshCache::Trim(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With 120 frames to keep, a buffer last used in frame 100 survives Trim(220) and goes at
        // Trim(221).
        if (frame - it->second.lastUsed > static_cast<std::uint64_t>(kKeepFrames)) {
            Free(it->second.buffer);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace od::desktop
