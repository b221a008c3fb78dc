#pragma once

#include <memory>
#include <vector>

#include "backends/desktop/GlProgram.h"
#include "backends/desktop/Mat4.h"
#include "engine/fx/EffectPool.h"
#include "platform/Color.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"

namespace od::desktop {

// Draws the effect pool after the opaque world, from one vertex buffer filled each view:
// skid marks lying on the road (pulled towards the camera so they never fight it for depth),
// smoke and dust blended over what is behind them, then sparks and flames glowing (added to
// it). At most three draw calls, none while nothing is alive.
class EffectsRenderer {
public:
    EffectsRenderer();
    ~EffectsRenderer();
    EffectsRenderer(const EffectsRenderer&) = delete;
    EffectsRenderer& operator=(const EffectsRenderer&) = delete;

    const std::string& error() const { return program_->error(); }

    // Returns the draw calls made. Game time `now` (s); the camera looks from `eye`, turned by
    // `rotation`; fog as the world's.
    int Draw(double now, const Mat4& viewProjection, Vector3 eye, Quaternion rotation,
             Color fog, float fogDensity);

private:
    void Quad(Vector3 centre, Vector3 halfRight, Vector3 halfUp, Color c, bool round);

    std::unique_ptr<GlProgram> program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<float> vertices_;  // position, uv, colour: 9 floats each
    std::vector<engine::EffectPool::PuffState> puffs_;
    std::vector<engine::EffectPool::SkidState> skids_;
};

}  // namespace od::desktop
