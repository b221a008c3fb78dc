#pragma once

#include <string>

#include "backends/desktop/Mat4.h"
#include "platform/Vector3.h"

namespace od::desktop {

// The sun's depth map over one square around the player's car (one cascade is enough for a
// chase camera): what lies inside casts its shadow on whatever is behind it from the sun.
class ShadowMap {
public:
    static constexpr int kSize = 1024;    // texels on a side
    static constexpr float kExtent = 60;  // m across
    static constexpr float kDepth = 400;  // m of depth along the sun's rays
    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    const std::string& error() const { return error_; }

    // Aims the map at `centre` (snapped to whole texels, so still shadows do not shimmer as the
    // car moves), binds it as the target and clears it. Draw the casters with `light()`.
    void Begin(Vector3 centre, Vector3 sunDirection);
    // Back to the framebuffer that was bound before Begin.
    void End();

    const Mat4& light() const { return light_; }    // world to the map's clip space
    const Mat4& lookup() const { return lookup_; }  // world to its [0, 1] texture cube
    unsigned texture() const { return texture_; }

private:
    unsigned texture_ = 0, framebuffer_ = 0;
    int previous_ = 0;
    int previousViewport_[4] = {0, 0, 0, 0};
    Mat4 light_, lookup_;
    std::string error_;
};

}  // namespace od::desktop
