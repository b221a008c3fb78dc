#include "backends/desktop/WorldRenderer.h"

#include "backends/desktop/Gl.h"

#include <algorithm>
#include <limits>

#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"

namespace od::desktop {

namespace {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vColor = aColor;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// One sun and the sky's light; faces lit alike from both sides, since content winding varies.
const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uGrid;
out vec4 fragColor;
// High and behind a camera that looks along +z, so what a chase camera sees is lit.
const vec3 kSun = normalize(vec3(-0.3, 0.85, -0.45));
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vWorld;
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 base = uColor.rgb * vColor.rgb;
    if (uGrid > 0.0) {
        // 4 m cells with darker edges: the ground visibly slides by at speed.
        vec2 cell = vWorld.xz / 4.0;
        float checker = mod(floor(cell.x) + floor(cell.y), 2.0);
        vec2 edge = abs(fract(cell) - 0.5);
        float line = step(0.46, max(edge.x, edge.y));
        base *= 1.0 - uGrid * (0.08 * checker + 0.16 * line);
    }
    float sun = max(dot(n, kSun), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 lit = base * (0.28 + 0.22 * sky + 0.62 * sun);
    float fog = smoothstep(uFogStart, uFogEnd, length(toEye));
    fragColor = vec4(mix(lit, uFogColor, fog), uColor.a * vColor.a);
}
)";

const char* const kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Sprites in one colour; the blob shadow fades out towards its rim.
const char* const kFlatFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform float uBlob;
out vec4 fragColor;
void main() {
    float a = uColor.a;
    if (uBlob > 0.5) a *= 1.0 - smoothstep(0.55, 1.0, length(vUv * 2.0 - 1.0));
    fragColor = vec4(uColor.rgb, a);
}
)";

constexpr float kShadowAlpha = 0.55f;
constexpr float kShadowLift = 0.03f;  // m above the ground, so the road does not hide it
constexpr float kShadowReach = 50;    // m below the car a shadow can still fall
constexpr float kShadowFade = 0.35f;  // per m of height: fainter while in the air

void SetMat4(GlProgram& p, const char* name, const Mat4& m) {
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, m.data());
}

void SetColor(GlProgram& p, const char* name, Color c) {
    glUniform4f(p.Uniform(name), c.r, c.g, c.b, c.a);
}

unsigned MakeBuffer(unsigned& vbo, const std::vector<float>& data, int first, int second) {
    unsigned vao = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = static_cast<GLsizei>((first + second) * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, first, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, second, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(first * sizeof(float)));
    return vao;
}

bool IsVehicle(const SceneObject& o) {
    for (const auto& c : o.components())
        if (c->className() == "VehicleController") return true;
    return false;
}

bool Live(const Component& c) {
    return c.isActiveAndEnabled();
}

const Transform& RootOf(const Transform& t) {
    const Transform* r = &t;
    while (r->parent())
        r = r->parent();
    return *r;
}

}  // namespace

WorldRenderer::WorldRenderer() {
    lit_ = std::make_unique<GlProgram>(kLitVertex, kLitFragment);
    flat_ = std::make_unique<GlProgram>(kFlatVertex, kFlatFragment);
    if (!lit_->error().empty()) error_ = "lit shader: " + lit_->error();
    if (!flat_->error().empty()) error_ = "flat shader: " + flat_->error();
    // The unit square in x-y, facing -z, as sprites are defined.
    quadVao_ =
        MakeBuffer(quadVbo_, {-0.5f, -0.5f, 0, 0, 0, 0.5f, -0.5f, 0, 1, 0, 0.5f,  0.5f, 0, 1, 1,
                              -0.5f, -0.5f, 0, 0, 0, 0.5f, 0.5f,  0, 1, 1, -0.5f, 0.5f, 0, 0, 1},
                   3, 2);
}

WorldRenderer::~WorldRenderer() {
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
}

const Mat4& WorldRenderer::WorldMatrix(const Transform& t) {
    if (auto it = worldMatrices_.find(&t); it != worldMatrices_.end()) return it->second;
    Mat4 local = TranslateRotateScale(t.localPosition(), t.localRotation(), t.localScale());
    if (const Transform* parent = t.parent()) local = WorldMatrix(*parent) * local;
    return worldMatrices_[&t] = local;
}

void WorldRenderer::AddShadow(const SceneObject& vehicle) {
    // The footprint of what the vehicle shows, in metres along its own axes, and its lowest
    // point in the world (where the wheels meet the road).
    const Transform& t = vehicle.transform();
    const Vector3 at = t.position();
    const float big = std::numeric_limits<float>::max();
    Vector3 lo{big, big, big}, hi{-big, -big, -big};
    float bottom = big;
    for (MeshRenderer* r : vehicle.GetComponentsInChildren<MeshRenderer>()) {
        MeshFilter* f = r->filter();
        std::shared_ptr<Mesh> mesh = f ? f->sharedMesh() : nullptr;
        if (!mesh || !Live(*r)) continue;
        const Bounds b = mesh->bounds();
        const Mat4& m = WorldMatrix(r->transform());
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                                 i & 4 ? b.max().z : b.min().z};
            const Vector3 p = TransformPoint(m, corner);
            const Vector3 local = t.InverseTransformDirection(p - at);
            lo = {std::min(lo.x, local.x), std::min(lo.y, local.y), std::min(lo.z, local.z)};
            hi = {std::max(hi.x, local.x), std::max(hi.y, local.y), std::max(hi.z, local.z)};
            bottom = std::min(bottom, p.y);
        }
    }
    if (bottom == big) {
        lo = hi = Vector3{};
        bottom = at.y;
    }
    // A little larger than the body, and never smaller than a small car.
    const float width = std::max(hi.x - lo.x, 1.0f) * 1.3f;
    const float length = std::max(hi.z - lo.z, 2.0f) * 1.15f;
    Vector3 centre = at + t.TransformDirection({(lo.x + hi.x) / 2, 0, (lo.z + hi.z) / 2});
    // On the ground under the car, also when it flies over a jump, and fainter the higher it is.
    float ground = bottom;
    RaycastHit hit;
    if (Physics::Raycast(at, Vector3::down(), hit, kShadowReach, false) && hit.transform &&
        &RootOf(*hit.transform) != &RootOf(t) && hit.point.y <= bottom + kShadowLift)
        ground = hit.point.y;
    centre.y = ground + kShadowLift;
    const float alpha = kShadowAlpha / (1 + (bottom - ground) * kShadowFade);
    shadows_.push_back({TranslateRotateScale(centre, Quaternion::Euler(90, t.eulerAngles().y, 0),
                                             {width, length, 1}),
                        alpha});
}

void WorldRenderer::Gather(const engine::World& world, std::uint64_t frame) {
    worldMatrices_.clear();
    opaque_.clear();
    transparent_.clear();
    sprites_.clear();
    shadows_.clear();
    world.Visit(false, [&](SceneObject& o) {
        for (MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
            MeshFilter* f = r->filter();
            std::shared_ptr<Mesh> mesh = f ? f->sharedMesh() : nullptr;
            if (!mesh || !Live(*r) || mesh->triangles().empty()) continue;
            MeshItem item{&meshes_.Get(mesh, frame), WorldMatrix(o.transform()), r->color,
                          o.CompareTag("Concrete")};
            (r->color.a < 1 ? transparent_ : opaque_).push_back(item);
        }
        for (SpriteRenderer* s : o.GetComponents<SpriteRenderer>())
            if (Live(*s))
                sprites_.push_back({WorldMatrix(o.transform()), s->color, s->sortingOrder});
        if (IsVehicle(o)) AddShadow(o);
        return true;
    });
    std::stable_sort(sprites_.begin(), sprites_.end(),
                     [](const SpriteItem& a, const SpriteItem& b) { return a.order < b.order; });
}

void WorldRenderer::DrawMesh(const GpuMeshCache::Buffer& buffer, const Mat4& model, Color color,
                             bool grid) {
    GlProgram& p = *lit_;
    SetMat4(p, "uModel", model);
    const Mat3 normal = NormalMatrix(model);
    glUniformMatrix3fv(p.Uniform("uNormalMatrix"), 1, GL_FALSE, normal.data());
    SetColor(p, "uColor", color);
    glUniform1f(p.Uniform("uGrid"), grid ? 1.0f : 0.0f);
    glBindVertexArray(buffer.vao);
    glDrawArrays(GL_TRIANGLES, 0, buffer.vertexCount);
    ++drawCalls_;
}

void WorldRenderer::DrawQuad(const Mat4& model, Color color, bool blob) {
    GlProgram& p = *flat_;
    SetMat4(p, "uModel", model);
    SetColor(p, "uColor", color);
    glUniform1f(p.Uniform("uBlob"), blob ? 1.0f : 0.0f);
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++drawCalls_;
}

void WorldRenderer::DrawFrom(const View& view) {
    GlProgram& lit = *lit_;
    lit.Use();
    SetMat4(lit, "uViewProjection", view.viewProjection);
    glUniform3f(lit.Uniform("uEye"), view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(lit.Uniform("uFogColor"), view.sky.r, view.sky.g, view.sky.b);
    glUniform1f(lit.Uniform("uFogStart"), view.fogStart);
    glUniform1f(lit.Uniform("uFogEnd"), view.fogEnd);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const MeshItem& m : opaque_)
        DrawMesh(*m.buffer, m.model, m.color, m.grid);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GlProgram& flat = *flat_;
    flat.Use();
    SetMat4(flat, "uViewProjection", view.viewProjection);
    glDepthMask(GL_FALSE);
    for (const ShadowItem& s : shadows_)
        DrawQuad(s.model, {0, 0, 0, s.alpha}, true);
    glDepthMask(GL_TRUE);
    for (const SpriteItem& s : sprites_)
        DrawQuad(s.model, s.color, false);

    lit.Use();
    glDepthMask(GL_FALSE);
    for (const MeshItem& m : transparent_)
        DrawMesh(*m.buffer, m.model, m.color, m.grid);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void WorldRenderer::Draw(const engine::World& world, Vector2 pixels, std::uint64_t frame) {
    drawCalls_ = 0;
    std::vector<const Camera*> cameras;
    world.Visit(false, [&](SceneObject& o) {
        for (Camera* c : o.GetComponents<Camera>())
            if (Live(*c)) cameras.push_back(c);
        return true;
    });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
    glDepthMask(GL_TRUE);
    const Color clear = cameras.empty() ? kNoCamera : cameras.front()->backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!cameras.empty()) {
        Gather(world, frame);
        const float aspect = pixels.y > 0 ? pixels.x / pixels.y : 1;
        for (std::size_t i = 0; i < cameras.size(); ++i) {
            const Camera& c = *cameras[i];
            if (i > 0) glClear(GL_DEPTH_BUFFER_BIT);
            const Transform& t = c.transform();
            const float nearPlane = std::max(c.nearClipPlane, 0.01f);
            const float farPlane = std::max(c.farClipPlane, nearPlane * 2);
            View view;
            view.eye = t.position();
            view.viewProjection = Perspective(c.fieldOfView, aspect, nearPlane, farPlane) *
                                  ViewFrom(view.eye, t.rotation());
            view.sky = clear;
            view.fogEnd = std::min(farPlane, 600.0f);
            view.fogStart = view.fogEnd * 0.35f;
            DrawFrom(view);
        }
    }
    glBindVertexArray(0);
    meshes_.Trim(frame);
}

}  // namespace od::desktop
