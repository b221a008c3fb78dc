/*
 * Draws the 3D scene for each live camera, lowest depth first, with one shadow map shared by them
 * all. Gather runs once per Draw and sorts meshes and sprites into lists, DrawShadows renders the
 * opaque list as the sun sees it, and DrawFrom then draws the lists for one camera: opaque meshes,
 * sky, sprites, effects, transparent meshes. The items point to buffers held by meshes_ and
 * batches_, so the lists serve only the frame that filled them. GL state such as the depth mask
 * and the program in use carries over from step to step, which makes their order matter.
 */
#include "backends/desktop/WorldRenderer.h"

#include "backends/desktop/Gl.h"

#include <algorithm>
#include <cmath>

#include "backends/desktop/Frustum.h"
#include "backends/desktop/Lighting.h"
#include "platform/Mathf.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/RigidBody.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"

namespace od::desktop {

namespace {

constexpr float kShadowAhead = 20;  // m ahead of a camera the shadow map centres without a car
constexpr int kShadowUnit = 0;      // texture unit of the shadow map

void SetMat4(GlProgram& p, const char* name, const Mat4& m) {
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, m.data());
}

void SetColor(GlProgram& p, const char* name, Color c) {
    glUniform4f(p.Uniform(name), c.r, c.g, c.b, c.a);
}

void SetRgb(GlProgram& p, const char* name, Color c) {
    glUniform3f(p.Uniform(name), c.r, c.g, c.b);
}

void SetVector(GlProgram& p, const char* name, Vector3 v) {
    glUniform3f(p.Uniform(name), v.x, v.y, v.z);
}

// Scales a colour by how far the camera's background departs from the default one: the default
// leaves it unchanged, a background with half the default's red halves its red. The default must
// have no zero channel, as it is the divisor.
Color Tinted(Color c, Color by) {
    const Color d = Lighting::kDefaultBackground;
    return {c.r * by.r / d.r, c.g * by.g / d.g, c.b * by.b / d.b, 1};
}

// Interleaves two attributes of `first` and `second` floats. The caller owns both the returned
// vertex array and `vbo`, and the array is left bound.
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
    // Skips the first attribute: with 3 and 2 floats the offset is 12 bytes in a stride of 20.
    glVertexAttribPointer(1, second, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(first * sizeof(float)));
    return vao;
}

bool Live(const Component& c) {
    return c.isActiveAndEnabled();
}

// Carried by a rigid body (a car, a prop), so it moves.
bool Carried(const Transform& t) {
    // Begins with the object itself, then climbs, so a part deep under a body counts as moving
    // too.
    for (const Transform* at = &t; at; at = at->parent())
        if (at->gameObject().GetComponent<RigidBody>()) return true;
    return false;
}

// The longest of the three axis columns. A radius multiplied by it still encloses the mesh when
// the axes are scaled unevenly: scales of 1, 2 and 3 give 3.
float MaxScale(const Mat4& m) {
    float most = 0;
    for (int c = 0; c < 3; ++c)
        most = std::max(most, Vector3{m.at(0, c), m.at(1, c), m.at(2, c)}.magnitude());
    return most;
}

}  // namespace

WorldRenderer::WorldRenderer() {
    // With and without sheen, each with and without the shadow map's lookups.
    const char* variants[] = {"", "#define NO_SHADOW\n", "#define SHEEN\n",
                              "#define SHEEN\n#define NO_SHADOW\n"};
    // The order of the variants must match the index UseLit computes: 2 for sheen plus 1 for no
    // shadow.
    for (int i = 0; i < 4; ++i)
        lit_[i] = std::make_unique<GlProgram>("mesh.vert", "mesh.frag", variants[i]);
    depth_ = std::make_unique<GlProgram>("shadow.vert", "shadow.frag");
    sky_ = std::make_unique<GlProgram>("sky.vert", "sky.frag");
    flat_ = std::make_unique<GlProgram>("flat.vert", "flat.frag");
    // Only the first error is kept; the remaining parts are made all the same.
    for (const GlProgram* p : {lit_[0].get(), lit_[1].get(), lit_[2].get(), lit_[3].get(),
                               depth_.get(), sky_.get(), flat_.get()})
        if (error_.empty() && !p->error().empty()) error_ = "shader: " + p->error();
    shadowMap_ = std::make_unique<ShadowMap>();
    if (error_.empty()) error_ = shadowMap_->error();
    effects_ = std::make_unique<EffectsRenderer>();
    if (error_.empty() && !effects_->error().empty()) error_ = "shader: " + effects_->error();
    // The unit square in x-y, facing -z, as sprites are defined.
    quadVao_ =
        MakeBuffer(quadVbo_, {-0.5f, -0.5f, 0, 0, 0, 0.5f, -0.5f, 0, 1, 0, 0.5f,  0.5f, 0, 1, 1,
                              -0.5f, -0.5f, 0, 0, 0, 0.5f, 0.5f,  0, 1, 1, -0.5f, 0.5f, 0, 0, 1},
                   3, 2);
    glGenVertexArrays(1, &emptyVao_);  // the sky makes its corners from the vertex index
}

// Only the raw GL names need deleting here; the programs, shadow map and effects belong to smart
// pointers.
WorldRenderer::~WorldRenderer() {
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteVertexArrays(1, &emptyVao_);
}

// Computes each transform once per Gather and remembers it, so siblings share their parent's
// matrix. A transform moved after that is not noticed until the next Gather clears the map.
const Mat4& WorldRenderer::WorldMatrix(const Transform& t) {
    if (auto it = worldMatrices_.find(&t); it != worldMatrices_.end()) return it->second;
    Mat4 local = TranslateRotateScale(t.localPosition(), t.localRotation(), t.localScale());
    // The parent's matrix stands on the left, so a point goes through the local transform first.
    if (const Transform* parent = t.parent()) local = WorldMatrix(*parent) * local;
    return worldMatrices_[&t] = local;
}

// Sorts each live mesh one of three ways: still and opaque ones are offered to the batches, moving
// opaque ones go straight to opaque_, see-through ones to transparent_. still_ and stillItems_ are
// filled together and must stay in step, since batched_ is read by the same index.
void WorldRenderer::Gather(const engine::World& world, std::uint64_t frame) {
    worldMatrices_.clear();
    opaque_.clear();
    transparent_.clear();
    sprites_.clear();
    still_.clear();
    stillItems_.clear();
    world.Visit(false, [&](SceneObject& o) {
        for (MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
            MeshFilter* f = r->filter();
            std::shared_ptr<Mesh> mesh = f ? f->sharedMesh() : nullptr;
            if (!mesh || !Live(*r) || mesh->triangles().empty()) continue;
            const Mat4& model = WorldMatrix(o.transform());
            const Bounds b = mesh->bounds();
            const float sheen = std::clamp(r->sheen, 0.0f, 1.0f);
            const bool still = !Carried(o.transform());
            // A sphere round the mesh's box, which holds at any rotation. Extents of (1, 2, 2)
            // have length 3; at a largest scale of 2 the radius is 6 and the bounds are a cube 12
            // on a side.
            const float radius = b.extents.magnitude() * MaxScale(model);
            MeshItem item{
                nullptr,
                model,
                r->color,
                sheen,
                still,
                Bounds(TransformPoint(model, b.center), Vector3{radius, radius, radius} * 2.0f)};
            if (still && r->color.a >= 1) {
                // Uploaded on its own only if the batches leave it out.
                const HandleId h = r->handle();
                // Generation in the upper 32 bits, index in the lower: generation 2 and index 5
                // make 0x200000005. The same index with another generation is thus a different
                // key.
                still_.push_back({std::uint64_t{h.generation} << 32 | h.index, mesh,
                                  mesh->version(), model, r->color, sheen});
                stillItems_.push_back(item);
                continue;
            }
            item.buffer = &meshes_.Get(mesh, frame);
            (r->color.a < 1 ? transparent_ : opaque_).push_back(item);
        }
        for (SpriteRenderer* s : o.GetComponents<SpriteRenderer>())
            if (Live(*s))
                sprites_.push_back({WorldMatrix(o.transform()), s->color, s->sortingOrder});
        return true;
    });
    // Has to run before BatchItems, which reads the batches it leaves, and before batched_ is used
    // to tell which meshes they took.
    batches_.Update(still_, batched_);
    for (std::size_t i = 0; i < still_.size(); ++i) {
        // Already part of a batch; adding it again would draw it twice.
        if (batched_[i]) continue;
        stillItems_[i].buffer = &meshes_.Get(still_[i].mesh, frame);
        opaque_.push_back(stillItems_[i]);
    }
    for (const MeshItem& b : BatchItems())
        opaque_.push_back(b);
    // Stable, so sprites of equal order keep the order of the scene walk instead of swapping from
    // frame to frame.
    std::stable_sort(sprites_.begin(), sprites_.end(),
                     [](const SpriteItem& a, const SpriteItem& b) { return a.order < b.order; });
}

// One matrix and white serve a whole batch, so its vertices must already carry the placement and
// colour of each mesh in it. Batches are marked still because only still meshes are offered to
// them.
std::vector<WorldRenderer::MeshItem> WorldRenderer::BatchItems() const {
    std::vector<MeshItem> items;
    for (const StaticBatches::Batch& b : batches_.batches())
        items.push_back({&b.buffer, Mat4{}, Color::white(), b.sheen, true, b.bounds});
    return items;
}

// Goes through opaque_ alone, so see-through meshes and sprites cast no shadow. It must follow
// Gather, which fills that list.
void WorldRenderer::DrawShadows(Vector3 centre) {
    shadowMap_->Begin(centre, Lighting::kSunDirection);
    GlProgram& p = *depth_;
    p.Use();
    SetMat4(p, "uLight", shadowMap_->light());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Only what lies in the sun's box can fall on the map.
    const Frustum sun(shadowMap_->light());
    for (const MeshItem& m : opaque_) {
        if (!sun.Sees(m.bounds)) continue;
        SetMat4(p, "uModel", m.model);
        glBindVertexArray(m.buffer->vao);
        glDrawArrays(GL_TRIANGLES, 0, m.buffer->vertexCount);
        ++drawCalls_;
    }
    shadowMap_->End();
}

void WorldRenderer::DrawSky(const Camera& camera, const View& view, float aspect) {
    GlProgram& p = *sky_;
    p.Use();
    const Transform& t = camera.transform();
    // Half the picture's height at distance 1. A field of view of 60 degrees gives tan 30° =
    // 0.577, and at 16:9 the half width is 0.577 × 1.778 = 1.026; the shader gets both as scaled
    // axes.
    const float up = std::tan(camera.fieldOfView * Mathf::Deg2Rad / 2);
    SetVector(p, "uForward", t.rotation() * Vector3{0, 0, 1});
    SetVector(p, "uRight", t.rotation() * Vector3{up * aspect, 0, 0});
    SetVector(p, "uUp", t.rotation() * Vector3{0, up, 0});
    SetRgb(p, "uHorizon", view.horizon);
    SetRgb(p, "uZenith", view.zenith);
    SetVector(p, "uSunDirection", Lighting::kSunDirection);
    SetRgb(p, "uSunColor", Lighting::kSun);
    // At the far plane after the opaque meshes: only the pixels they left empty are shaded.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth equals the far plane's, so a plain GL_LESS would reject the sky
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glDepthMask(GL_TRUE);
}

// Picks the variant by index, for example 2 + 1 = 3 for a mesh with sheen outside the shadow map.
// inUse_ saves repeated switches, but must be set to null whenever other code calls Use, or a
// needed switch is skipped.
GlProgram& WorldRenderer::UseLit(const MeshItem& m, bool shadowed) {
    GlProgram& p = *lit_[(m.sheen > 0 ? 2 : 0) + (shadowed ? 0 : 1)];
    if (&p != inUse_) {
        p.Use();
        inUse_ = &p;
    }
    return p;
}

void WorldRenderer::DrawMesh(const MeshItem& m, bool shadowed) {
    GlProgram& p = UseLit(m, shadowed);
    SetMat4(p, "uModel", m.model);
    // Normals need a matrix of their own: under uneven scale the model matrix would tilt them off
    // the surface.
    const Mat3 normal = NormalMatrix(m.model);
    glUniformMatrix3fv(p.Uniform("uNormalMatrix"), 1, GL_FALSE, normal.data());
    SetColor(p, "uColor", m.color);
    glUniform1f(p.Uniform("uSheen"), m.sheen);
    glUniform1f(p.Uniform("uJitter"), m.still ? 1.0f : 0.0f);
    glBindVertexArray(m.buffer->vao);
    glDrawArrays(GL_TRIANGLES, 0, m.buffer->vertexCount);
    ++drawCalls_;
}

// Expects flat_ in use with its view projection set, as DrawFrom leaves it before the sprites.
void WorldRenderer::DrawQuad(const Mat4& model, Color color) {
    GlProgram& p = *flat_;
    SetMat4(p, "uModel", model);
    SetColor(p, "uColor", color);
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++drawCalls_;
}

// Uniforms belong to one program, so each variant needs the full set again for each camera.
void WorldRenderer::SetLit(GlProgram& p, const View& view) {
    p.Use();
    SetMat4(p, "uViewProjection", view.viewProjection);
    SetVector(p, "uEye", view.eye);
    SetVector(p, "uSunDirection", Lighting::kSunDirection);
    SetRgb(p, "uSunColor", Lighting::kSun);
    SetRgb(p, "uSkyLight", Lighting::kSkyLight);
    SetRgb(p, "uGroundLight", Lighting::kGroundLight);
    // The fog takes the horizon's colour, so distant meshes fade into the sky behind them.
    SetRgb(p, "uFogColor", view.horizon);
    glUniform1f(p.Uniform("uFogDensity"), Lighting::kFogDensity);
    SetMat4(p, "uShadowMatrix", shadowMap_->lookup());
    glUniform1f(p.Uniform("uShadowTexel"), 1.0f / ShadowMap::kSize);
    glUniform1i(p.Uniform("uShadowMap"), kShadowUnit);
}

// The result points into `items`, which must not change while it is in use. Distances stay
// squared, since only their order matters: 3 and 4 compare the same way as 9 and 16.
std::vector<WorldRenderer::Visible> WorldRenderer::InView(const std::vector<MeshItem>& items,
                                                          const View& view) const {
    const Frustum seen(view.viewProjection), sun(shadowMap_->light());
    std::vector<Visible> out;
    for (const MeshItem& m : items) {
        if (!seen.Sees(m.bounds)) continue;
        // Wholly outside the sun's box, a surface can have no shadow on it.
        out.push_back({&m, sun.Sees(m.bounds), (m.bounds.center - view.eye).sqrMagnitude()});
    }
    return out;
}

void WorldRenderer::DrawFrom(const View& view, const Camera* sky, float aspect) {
    for (auto& p : lit_)
        SetLit(*p, view);
    // SetLit has just switched through all the variants, so the first mesh must choose its program
    // anew.
    inUse_ = nullptr;
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Near to far, so the depth test spares the shading of what is hidden (a tile of the ground
    // centres far away, so it comes after what stands on it); those with sheen last.
    std::vector<Visible> opaque = InView(opaque_, view);
    // Sheen decides first, which also groups the meshes by shader; only within a group does the
    // nearer one win.
    std::sort(opaque.begin(), opaque.end(), [](const Visible& a, const Visible& b) {
        const bool sa = a.item->sheen > 0, sb = b.item->sheen > 0;
        return sa != sb ? sb : a.distance < b.distance;
    });
    for (const Visible& v : opaque)
        DrawMesh(*v.item, v.shadowed);
    // Has to come before blending is turned on and sprites are drawn, as those need the sky behind
    // them to blend with.
    if (sky) DrawSky(*sky, view, aspect);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GlProgram& flat = *flat_;
    flat.Use();
    SetMat4(flat, "uViewProjection", view.viewProjection);
    for (const SpriteItem& s : sprites_)
        DrawQuad(s.model, s.color);
    drawCalls_ += effects_->Draw(Time::time(), view.viewProjection, view.eye, view.rotation,
                                 view.horizon, Lighting::kFogDensity);

    // The sprites, at least, have put another program in use. Without this, UseLit could skip the
    // switch and DrawMesh would set its uniforms on the wrong program.
    inUse_ = nullptr;
    // See-through meshes are still hidden by nearer opaque ones but write no depth, so one does
    // not cut out another drawn after it.
    glDepthMask(GL_FALSE);
    for (const Visible& v : InView(transparent_, view))
        DrawMesh(*v.item, v.shadowed);
    // Back on before the next camera, whose depth clear would otherwise have no effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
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
    // Set before glClear, which leaves the depth buffer alone while the mask is off.
    glDepthMask(GL_TRUE);
    const Color clear = cameras.empty() ? kNoCamera : cameras.front()->backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!cameras.empty()) {
        // Once for all cameras; the shadow map is shared too, so later cameras see shadows only
        // around the same centre.
        Gather(world, frame);
        // Around the player's car, or ahead of the first camera where there is none.
        const VehicleController* car = VehicleSceneRegistry::activePlayerVehicle();
        const Transform& first = cameras.front()->transform();
        DrawShadows(car && Live(*car) ? car->transform().position()
                                      : first.position() + first.forward() * kShadowAhead);
        // A window of no height gets an aspect of 1 instead of a division by zero.
        const float aspect = pixels.y > 0 ? pixels.x / pixels.y : 1;
        for (std::size_t i = 0; i < cameras.size(); ++i) {
            const Camera& c = *cameras[i];
            // Later cameras draw over the picture so far: the colour stays, while the old depths
            // must go or they would hide the new meshes.
            if (i > 0) glClear(GL_DEPTH_BUFFER_BIT);
            const Transform& t = c.transform();
            // A near plane of 0 would break the projection, and so would a far plane at or before
            // the near one: near 0.3 with far 0 becomes 0.3 to 0.6.
            const float nearPlane = std::max(c.nearClipPlane, 0.01f);
            const float farPlane = std::max(c.farClipPlane, nearPlane * 2);
            View view;
            view.eye = t.position();
            view.rotation = t.rotation();
            view.viewProjection = Perspective(c.fieldOfView, aspect, nearPlane, farPlane) *
                                  ViewFrom(view.eye, t.rotation());
            // Tinted by the first camera's background for every camera, so their fog matches the
            // one sky that is drawn.
            view.horizon = Tinted(Lighting::kHorizon, clear);
            view.zenith = Tinted(Lighting::kZenith, clear);
            DrawFrom(view, i == 0 ? &c : nullptr, aspect);
        }
    }
    glBindVertexArray(0);
    // Only after the last draw, because the gathered items still point to these buffers until
    // then.
    meshes_.Trim(frame);
}

}  // namespace od::desktop
