#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "backends/desktop/GlProgram.h"
#include "backends/desktop/GpuMeshCache.h"
#include "backends/desktop/Mat4.h"
#include "engine/scene/World.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/Vector2.h"

namespace od::desktop {

// Draws the 3D world from every live camera, the lowest depth first: the first camera clears to
// its background colour (the sky), later ones draw over it (a showroom over a backdrop). Meshes
// are lit by one sun and the sky and fade into the sky colour with distance; ground ("Concrete")
// meshes carry a pattern in world metres, so motion shows. Only the scene's own geometry is
// drawn: what lies below the road (water, a pit) must show as it is. A soft shadow lies under
// each vehicle. Sprites are flat tinted quads.
class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    const std::string& error() const { return error_; }

    // Draws into the current framebuffer of `pixels` size.
    void Draw(const engine::World& world, Vector2 pixels, std::uint64_t frame);
    int drawCalls() const { return drawCalls_; }

    // Colour of the screen where no camera draws.
    static constexpr Color kNoCamera{0.05f, 0.05f, 0.07f, 1};

private:
    struct MeshItem {
        const GpuMeshCache::Buffer* buffer;
        Mat4 model;
        Color color;
        bool grid;
    };
    struct SpriteItem {
        Mat4 model;
        Color color;
        int order;
    };
    struct ShadowItem {
        Mat4 model;
        float alpha;
    };
    struct View {
        Mat4 viewProjection;
        Vector3 eye;
        Color sky;
        float fogStart, fogEnd;
    };

    // What this frame shows, gathered once and drawn from each camera.
    void Gather(const engine::World& world, std::uint64_t frame);
    void AddShadow(const SceneObject& vehicle);
    void DrawFrom(const View& view);
    void DrawMesh(const GpuMeshCache::Buffer& buffer, const Mat4& model, Color color, bool grid);
    void DrawQuad(const Mat4& model, Color color, bool blob);
    const Mat4& WorldMatrix(const Transform& t);

    std::unique_ptr<GlProgram> lit_, flat_;
    GpuMeshCache meshes_;
    unsigned quadVao_ = 0, quadVbo_ = 0;
    std::map<const Transform*, Mat4> worldMatrices_;  // this frame's
    std::vector<MeshItem> opaque_, transparent_;
    std::vector<SpriteItem> sprites_;
    std::vector<ShadowItem> shadows_;
    int drawCalls_ = 0;
    std::string error_;
};

}  // namespace od::desktop
