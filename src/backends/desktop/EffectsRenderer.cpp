/*
 * Rebuilds one list of triangles for each view from the skids and puffs alive at the given time,
 * then draws it in separate ranges. The list is filled in the order skids, soft puffs, glowing
 * puffs, and two vertex counts noted on the way mark where each group ends. Those counts are all
 * that ties a vertex to its blend mode, so filling and drawing must keep the same order.
 */
#include "backends/desktop/EffectsRenderer.h"

#include "backends/desktop/Gl.h"
#include "backends/desktop/VertexLayout.h"

#include <cmath>

namespace od::desktop {

namespace {
// Quad writes this many floats per vertex and SetFloatLayout describes the same 3 + 2 + 4, so all
// three change together. Dividing the list's size by it gives vertex counts.
constexpr int kFloats = 9;
constexpr float kFlat = 3;             // a uv beyond 2 tells the shader: a strip, not a puff
constexpr float kStreak = 0.05f;       // s of a spark's flight its streak shows
constexpr Color kSkid{0.05f, 0.05f, 0.055f, 0.85f};

bool Glows(engine::PuffKind k) {
    return k == engine::PuffKind::Spark || k == engine::PuffKind::Flame;
}
}  // namespace

EffectsRenderer::EffectsRenderer() {
    program_ = std::make_unique<GlProgram>("particle.vert", "particle.frag");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array records the attribute layout together with the buffer bound at that moment,
    // so both are bound before the layout is set.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    SetFloatLayout({3, 2, 4});  // position, uv, colour: kFloats
    glBindVertexArray(0);
}

EffectsRenderer::~EffectsRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Appends two triangles, six vertices or 54 floats, around centre c. r and u are half extents, so
// the quad measures 2r by 2u. When not round, the first uv is kFlat at each corner while the
// second still runs from 0 to 1 along u.
void EffectsRenderer::Quad(Vector3 c, Vector3 r, Vector3 u, Color col, bool round) {
    const Vector3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i : {0, 1, 2, 0, 2, 3}) {
        const Vector3 p = corners[i];
        const float uvx = round ? uvs[i][0] : kFlat;
        vertices_.insert(vertices_.end(),
                         {p.x, p.y, p.z, uvx, uvs[i][1], col.r, col.g, col.b, col.a});
    }
}

int EffectsRenderer::Draw(double now, const Mat4& viewProjection, Vector3 eye,
                          Quaternion rotation, Color fog, float fogDensity) {
    const engine::EffectPool& pool = engine::EffectPool::Global();
    pool.LiveSkids(now, skids_);
    pool.LivePuffs(now, puffs_);
    if (skids_.empty() && puffs_.empty()) return 0;

    vertices_.clear();
    const Vector3 up{0, 1, 0};
    for (const auto& s : skids_) {
        Vector3 along = s.to - s.from;
        // Crossing with up gives a horizontal direction square to the segment, so the mark's width
        // stays level even on a slope.
        Vector3 side = Vector3::Cross(up, along).normalized() *
                       (engine::EffectPool::kSkidWidth / 2);
        Color c = kSkid;
        c.a *= s.alpha;
        // Half a width past each end, so consecutive segments overlap at the bends.
        along = along.normalized() * 0.05f;
        // A segment of length 1 gets a half length of 0.5 + 0.05, so it is drawn 1.1 long.
        Quad((s.from + s.to) * 0.5f, side, (s.to - s.from) * 0.5f + along, c, false);
    }
    const int skidVertices = static_cast<int>(vertices_.size() / kFloats);

    // The camera's own right and up in world space: puffs built on them stay parallel to the
    // picture whichever way it looks.
    const Vector3 right = rotation * Vector3{1, 0, 0};
    const Vector3 camUp = rotation * Vector3{0, 1, 0};
    int softEnd = skidVertices;  // smoke and dust first, then what glows
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& p : puffs_) {
            if (Glows(p.kind) != (pass == 1)) continue;
            if (p.kind == engine::PuffKind::Spark) {
                // A streak along its flight, as wide as the spark, turned to face the eye.
                const Vector3 tail = p.velocity * (-kStreak);
                // A spark flying at 10 units a second has a tail of 0.5, centred 0.25 behind it,
                // so the streak ends exactly at the spark's position.
                const Vector3 mid = p.position + tail * 0.5f;
                const Vector3 width =
                    Vector3::Cross(tail, eye - mid).normalized() * (p.size / 2);
                Quad(mid, width, tail * 0.5f, p.color, false);
            } else {
                const float h = p.size / 2;
                Quad(p.position, right * h, camUp * h, p.color, true);
            }
        }
        // With two skids and three soft puffs the marks stand at 12 and 30, and glowing vertices
        // start at 30.
        if (pass == 0) softEnd = static_cast<int>(vertices_.size() / kFloats);
    }
    const int total = static_cast<int>(vertices_.size() / kFloats);

    GlProgram& prog = *program_;
    prog.Use();
    glUniformMatrix4fv(prog.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
    glUniform3f(prog.Uniform("uEye"), eye.x, eye.y, eye.z);
    glUniform3f(prog.Uniform("uFogColor"), fog.r, fog.g, fog.b);
    glUniform1f(prog.Uniform("uFogDensity"), fogDensity);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Depth is tested but not written: the world still hides effects behind it, while overlapping
    // effects do not cut each other out.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    int calls = 0;
    if (skidVertices > 0) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -4);
        glDrawArrays(GL_TRIANGLES, 0, skidVertices);
        // Only the skids are offset; the puffs that follow keep their true depth.
        glDisable(GL_POLYGON_OFFSET_FILL);
        ++calls;
    }
    if (softEnd > skidVertices) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, skidVertices, softEnd - skidVertices);
        ++calls;
    }
    if (total > softEnd) {
        // Adding to what is there gives the same sum in any order, so glowing puffs need no
        // sorting.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glDrawArrays(GL_TRIANGLES, softEnd, total - softEnd);
        ++calls;
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Clearing the depth buffer obeys this mask too, so it must be on again before the next clear.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return calls;
}

}  // namespace od::desktop
