/*
 * Renders scene depth as seen from the sun into a texture that shaders sample with comparison. The
 * constructor builds the texture and a depth-only framebuffer; Begin computes the matrices and
 * redirects drawing, and End puts the earlier target back. Casters are drawn between the two. The
 * saved state has one slot, so the pairs must not nest.
 */
#include "backends/desktop/ShadowMap.h"

#include "backends/desktop/Gl.h"

#include <algorithm>
#include <cmath>

namespace od::desktop {

ShadowMap::ShadowMap() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering with comparison: each lookup already blends four texels' verdicts.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A lookup beyond the map repeats the edge texel instead of wrapping round to the far side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling yields the comparison's result, not the depth: 1 where the reference is no farther
    // than the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so drawing and reading of colour are turned off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        error_ = "the shadow map's framebuffer is incomplete";
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::Begin(Vector3 centre, Vector3 sunDirection) {
    // A fixed view down the sun's rays, so only the box moves: snapped to texels in view space.
    const Mat4 view = ViewFrom(Vector3{}, Quaternion::LookRotation(sunDirection * -1.0f));
    const Vector3 c = TransformPoint(view, centre);
    // A texel is 60 / 1024 = 0.0586 m, so x = 10 is 170.67 texels, rounds to 171 and becomes
    // 10.0195.
    const float texel = kExtent / kSize;
    const float x = std::round(c.x / texel) * texel, y = std::round(c.y / texel) * texel;
    const float half = kExtent / 2;
    // The view looks down -z, so the centre lies at distance -c.z, with 200 m kept before and
    // behind it.
    light_ =
        Orthographic(x - half, x + half, y - half, y + half, -c.z - kDepth / 2, -c.z + kDepth / 2) *
        view;
    // Maps clip space to texture space by v * 0.5 + 0.5: -1 becomes 0 and 1 becomes 1.
    Mat4 bias;
    for (int i = 0; i < 3; ++i) {
        bias.at(i, i) = 0.5f;
        bias.at(i, 3) = 0.5f;
    }
    lookup_ = bias * light_;

    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    // glClear obeys the depth mask, so writes must be on before it.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushed away from the sun by its slope, so a surface does not shadow itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
}

void ShadowMap::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2],
               previousViewport_[3]);
}

}  // namespace od::desktop
