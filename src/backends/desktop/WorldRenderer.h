#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "backends/desktop/EffectsRenderer.h"
#include "backends/desktop/GlProgram.h"
#include "backends/desktop/GpuMeshCache.h"
#include "backends/desktop/Mat4.h"
#include "backends/desktop/ShadowMap.h"
#include "backends/desktop/StaticBatches.h"
#include "engine/scene/World.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/Vector2.h"

namespace od::desktop {

// Draws the 3D world from every live camera, the lowest depth first: the first camera draws the
// sky (a gradient from the horizon to the zenith), later ones draw over it (a showroom over a
// backdrop). Meshes are lit by one sun, whose shadow map covers the square around the player's
// car, and by the sky and the ground (a hemisphere), and fade into the horizon's colour with
// distance. Still opaque meshes are drawn in merged batches per tile (see StaticBatches), the rest
// one by one; each view, the shadow map's too, draws only what its frustum holds, and only what
// lies in the shadow map's box looks it up. Only the scene's own geometry is drawn: what lies
// below the road (water, a pit) must show as it is. Sprites are flat tinted quads.
class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    const std::string& error() const { return error_; }

    // Draws into the current framebuffer of `pixels` size.
    void Draw(const engine::World& world, Vector2 pixels, std::uint64_t frame);
    // Of the last frame, the shadow map's included.
    int drawCalls() const { return drawCalls_; }

    // Colour of the screen where no camera draws.
    static constexpr Color kNoCamera{0.05f, 0.05f, 0.07f, 1};

private:
    struct MeshItem {
        const GpuMeshCache::Buffer* buffer;
        Mat4 model;
        Color color;
        float sheen;
        bool still;     // not carried by a rigid body: its faces may vary in shade
        Bounds bounds;  // in the world
    };
    // An item a view sees.
    struct Visible {
        const MeshItem* item;
        bool shadowed;   // lies in the sun's box of the shadow map
        float distance;  // squared, from the eye to the middle of its bounds
    };
    struct SpriteItem {
        Mat4 model;
        Color color;
        int order;
    };
    struct View {
        Mat4 viewProjection;
        Vector3 eye;
        Quaternion rotation;  // the camera's
        Color horizon, zenith;
    };

    // What this frame shows, gathered once and drawn from each camera.
    void Gather(const engine::World& world, std::uint64_t frame);
    void DrawShadows(Vector3 centre);
    void DrawSky(const Camera& camera, const View& view, float aspect);
    // The first camera (`sky`) also draws the sky, where the opaque meshes left it empty.
    void DrawFrom(const View& view, const Camera* sky, float aspect);
    // Sets what the lit programs share for one view.
    void SetLit(GlProgram& program, const View& view);
    // What of `items` the view sees.
    std::vector<Visible> InView(const std::vector<MeshItem>& items, const View& view) const;
    // The lit program for `item` (with or without sheen and shadow lookups), in use.
    GlProgram& UseLit(const MeshItem& item, bool shadowed);
    void DrawMesh(const MeshItem& item, bool shadowed);
    // The static batches as items drawn like any other.
    std::vector<MeshItem> BatchItems() const;
    void DrawQuad(const Mat4& model, Color color);
    const Mat4& WorldMatrix(const Transform& t);

    std::array<std::unique_ptr<GlProgram>, 4> lit_;  // sheen × shadow lookups
    std::unique_ptr<GlProgram> depth_, sky_, flat_;
    const GlProgram* inUse_ = nullptr;  // of the lit ones
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<EffectsRenderer> effects_;
    GpuMeshCache meshes_;
    StaticBatches batches_;
    std::vector<StaticBatches::Item> still_;  // this frame's candidates for the batches
    std::vector<MeshItem> stillItems_;        // the same, to draw those left out
    std::vector<bool> batched_;
    unsigned quadVao_ = 0, quadVbo_ = 0, emptyVao_ = 0;
    std::map<const Transform*, Mat4> worldMatrices_;  // this frame's
    std::vector<MeshItem> opaque_, transparent_;
    std::vector<SpriteItem> sprites_;
    int drawCalls_ = 0;
    std::string error_;
};

}  // namespace od::desktop
