// The dent as the mesh's one-pass edit makes it, against the per-vertex rule written out plainly,
// on a turned, scaled body over a table of hits: the same vertices to 1e-5 m and the same bounds,
// whichever of the machine's vector passes does it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boot/Boot.h"
#include "engine/mesh/MeshNear.h"
#include "platform/Mathf.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "support/EngineFixture.h"
#include "world/MeshDamage.h"

namespace od::test {
namespace {

// Scattered through a box a little bigger than the body, the same every run.
std::vector<Vector3> Scatter(int count) {
    std::vector<Vector3> out;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 3 - 1.5f;
    };
    for (int i = 0; i < count; ++i) out.push_back({next(), next(), next()});
    return out;
}

struct Hit {
    const char* name;
    Vector3 scale;     // the body's local scale
    Vector3 turn;      // the body's rotation, Euler degrees
    Vector3 shellAt;   // the dented child's local position
    Vector3 shellTurn; // and rotation
    float blend;       // impactDirManipulator
    float range;       // demolutionRange, m
    Vector3 point;     // world
    float force;
};

// One vertex as the dent moves it: world position from the shell's pose and the body's local
// scale, a quadratic fall-off inside the range, pushed along the blend of the way in and the
// level way towards the body's origin.
Vector3 Expected(Vector3 p, const MeshDamage& d, const Transform& shell, Vector3 origin,
                 float force) {
    const Transform& t = d.transform();
    const Vector3 w = shell.position() + shell.rotation() * Vector3::Scale(p, t.localScale());
    const float sqrRange = d.demolutionRange * d.demolutionRange;
    const float sqr = (w - origin).sqrMagnitude();
    if (sqr >= sqrRange) return p;
    const Vector3 inwards = (t.position() - origin).normalized();
    const Vector3 h = t.position() - w;
    const Vector3 dir = Vector3::Slerp(inwards, Vector3{h.x, 0, h.z},
                                       Mathf::Clamp01(d.impactDirManipulator))
                            .normalized();
    const float fall = Mathf::Clamp01(sqr / sqrRange);
    return p + Quaternion::Inverse(t.rotation()) *
                   (dir * (d.maxMoveDelta * Mathf::Clamp01(force) * (1 - fall)));
}

class MeshDamageMatch : public EngineFixture, public ::testing::WithParamInterface<Hit> {
protected:
    MeshDamageMatch() { RegisterEverything(); }
};

TEST_P(MeshDamageMatch, TheDentedVerticesAndBoundsMatchThePlainRule) {
    const Hit& hit = GetParam();
    const std::vector<Vector3> original = Scatter(5000);
    MeshDamage* damage = nullptr;
    MeshFilter* filter = nullptr;
    Scene("damage", [&](SceneSketch& s) {
        SceneObject& body = s.Object("Body");
        body.transform().setLocalPosition({3, 0.5f, -2});
        body.transform().setLocalRotation(Quaternion::Euler(hit.turn));
        body.transform().setLocalScale(hit.scale);
        damage = &s.Add<MeshDamage>(body);
        damage->impactDirManipulator = hit.blend;
        damage->demolutionRange = hit.range;
        SceneObject& shell = s.Object("Shell", &body);
        shell.transform().setLocalPosition(hit.shellAt);
        shell.transform().setLocalRotation(Quaternion::Euler(hit.shellTurn));
        auto mesh = std::make_shared<Mesh>();
        mesh->setVertices(original);
        filter = &s.Add<MeshFilter>(shell);
        filter->setSharedMesh(mesh);
    });
    Load("damage");
    Frame();

    int moved = 0;
    std::vector<Vector3> expected;
    for (const Vector3& p : original) {
        expected.push_back(Expected(p, *damage, filter->transform(), hit.point, hit.force));
        moved += expected.back() == p ? 0 : 1;
    }
    ASSERT_GT(moved, 0) << "the hit reaches no vertex: the case shows nothing";
    Mesh plain;
    plain.setVertices(expected);
    plain.RecalculateBounds();
    const Bounds want = plain.bounds();

    // The same hit on the fresh body with each of the mesh's vector passes.
    for (const int width : engine::NearPassWidths()) {
        SCOPED_TRACE(std::to_string(width) + " vertices at a time");
        const int before = engine::UseNearPass(width);
        filter->mesh().setVertices(original);
        damage->OnMeshForce(hit.point, hit.force);
        engine::UseNearPass(before);

        const std::vector<Vector3>& dented = filter->mesh().vertices();
        ASSERT_EQ(dented.size(), original.size());
        for (std::size_t i = 0; i < original.size(); ++i) {
            ASSERT_NEAR(dented[i].x, expected[i].x, 1e-5f) << "vertex " << i;
            ASSERT_NEAR(dented[i].y, expected[i].y, 1e-5f) << "vertex " << i;
            ASSERT_NEAR(dented[i].z, expected[i].z, 1e-5f) << "vertex " << i;
        }
        const Bounds got = filter->mesh().bounds();
        for (const auto& [g, w] :
             {std::pair{got.min(), want.min()}, std::pair{got.max(), want.max()}}) {
            EXPECT_NEAR(g.x, w.x, 1e-5f);
            EXPECT_NEAR(g.y, w.y, 1e-5f);
            EXPECT_NEAR(g.z, w.z, 1e-5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hits, MeshDamageMatch,
    ::testing::Values(
        Hit{"PlainBlend0", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0.5f, {3, 0.5f, -1}, 1},
        Hit{"TurnedBlend0", {1, 1, 1}, {0, 40, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0.5f, {3.6f, 0.5f, -1.3f},
            0.7f},
        Hit{"ScaledBlendHalf", {1.5f, 0.8f, 2}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.5f, 0.8f,
            {3, 0.9f, -0.5f}, 1},
        Hit{"TurnedScaledShellBlend1", {1.2f, 1.2f, 0.9f}, {10, -70, 5}, {0.2f, 0.1f, -0.3f},
            {0, 30, 0}, 1, 0.6f, {2.2f, 0.7f, -2.4f}, 0.9f},
        Hit{"WideRangeHalfForce", {1, 1, 1}, {0, 180, 0}, {0, 0.3f, 0}, {15, 0, 0}, 0.25f, 1.5f,
            {3, 1.2f, -3}, 0.5f},
        Hit{"NarrowRangeFullBlend", {0.5f, 0.5f, 0.5f}, {0, 90, 0}, {0, 0, 0}, {0, 0, 0}, 1, 0.2f,
            {3.4f, 0.5f, -2}, 1}),
    [](const ::testing::TestParamInfo<Hit>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace od::test
