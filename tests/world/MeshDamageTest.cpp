#include "world/MeshDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "boot/Boot.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/MeshFilter.h"
#include "platform/BoxCollider.h"
#include "platform/Objects.h"
#include "platform/RigidBody.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

constexpr Vector3 kContact{0, 0, 1};  // m: where the hits meet the body, ahead of its origin
constexpr float kFullHit = 60;        // m/s: more than the full strength of 50

std::shared_ptr<Mesh> MeshOf(std::vector<Vector3> vertices) {
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(std::move(vertices));
    mesh->RecalculateBounds();
    return mesh;
}

// A body at the origin with MeshDamage, a mesh filter and a mesh collider of its own, and
// collisions built by hand as the physics step would report them.
class MeshDamageTest : public EngineFixture {
protected:
    MeshDamageTest() { RegisterEverything(); }

    // `vertices` are the body's own mesh; `children` get one filter each.
    void Open(std::vector<Vector3> vertices, int children = 0, bool ownFilter = true) {
        Scene("damage", [=, this](SceneSketch& s) {
            body = &s.Object("Body");
            if (ownFilter) s.Add<MeshFilter>(*body).setSharedMesh(MeshOf(vertices));
            s.Add<MeshCollider>(*body);
            damage = &s.Add<MeshDamage>(*body);
            for (int i = 0; i < children; ++i) {
                SceneObject& part = s.Object("Part" + std::to_string(i), body);
                s.Add<MeshFilter>(part).setSharedMesh(MeshOf(vertices));
            }
        });
        Load("damage");
        Frame();
    }
    // The other side: a wall, tagged as asked, that the body meets at kContact.
    void Hit(const char* tag, Vector3 relativeVelocity, Vector3 normal,
             Vector3 contact = kContact) {
        SceneObject* wall = CreateObject("Wall");
        wall->setTag(tag);
        Collision c;
        c.gameObject = wall;
        c.transform = &wall->transform();
        c.relativeVelocity = relativeVelocity;
        c.contacts.push_back({contact, normal});
        damage->OnCollisionEntered(c);
    }
    // Head on: the body drives at the wall ahead at `speed`.
    void HitHeadOn(float speed, const char* tag = "Untagged") {
        Hit(tag, {0, 0, -speed}, {0, 0, -1});
    }
    Vector3 Vertex(int i, int filter = 0) const {
        return damage->meshfilters[static_cast<std::size_t>(filter)]->mesh().vertices()[i];
    }
    MeshCollider* LiveCollider() const {
        for (MeshCollider* c : body->GetComponents<MeshCollider>())
            if (!c->isMarkedForDestroy()) return c;
        return nullptr;
    }

    SceneObject* body = nullptr;
    MeshDamage* damage = nullptr;
};

TEST_F(MeshDamageTest, AConcreteHitLeavesNoDentNoLogAndTheCollider) {
    Open({kContact + Vector3{0, 0, -0.1f}});
    MeshCollider* collider = LiveCollider();
    HitHeadOn(kFullHit, "Concrete");
    Frame();
    EXPECT_EQ(Vertex(0), kContact + Vector3(0, 0, -0.1f));
    EXPECT_FALSE(Logged("Collision Entered"));
    EXPECT_EQ(LiveCollider(), collider);
    EXPECT_EQ(body->GetComponents<MeshCollider>().size(), 1u);
}

TEST_F(MeshDamageTest, AGlancingHitDentsNothingButLogsAndReplacesTheCollider) {
    Open({kContact + Vector3{0, 0, -0.1f}});
    MeshCollider* collider = LiveCollider();
    // The normal points away from the body: the dot product is negative, the strength 0.
    Hit("Untagged", {0, 0, -kFullHit}, {0, 0, 1});
    EXPECT_EQ(Vertex(0), kContact + Vector3(0, 0, -0.1f));
    EXPECT_TRUE(Logged("Collision Entered"));
    Frame();
    ASSERT_EQ(body->GetComponents<MeshCollider>().size(), 1u);
    EXPECT_NE(LiveCollider(), collider);
}

TEST_F(MeshDamageTest, VerticesMoveIntoTheBodyWithAQuadraticFallOff) {
    struct Row {
        float distance;  // m from the contact point, towards the body's origin
        float moved;     // m at full strength
    };
    const Row rows[] = {
        {0.0f, 1.0f},      // on the contact point: pressed in by the whole maxMoveDelta
        {0.01f, 0.9996f},  // next to it: almost the whole maxMoveDelta
        {0.25f, 0.75f},    // halfway to the edge: 1 - 0.25² / 0.25
        {0.4f, 0.36f},     // 1 - 0.16 / 0.25
        {0.5f, 0.0f},      // on the edge of the range
        {0.7f, 0.0f},      // outside it
    };
    std::vector<Vector3> vertices;
    for (const Row& r : rows)
        vertices.push_back(kContact - Vector3{0, 0, r.distance});
    Open(vertices);
    HitHeadOn(kFullHit);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].distance);
        const Vector3 now = Vertex(static_cast<int>(i));
        EXPECT_NEAR(now.x, 0, 1e-5f);
        EXPECT_NEAR(now.y, 0, 1e-5f);
        EXPECT_NEAR(vertices[i].z - now.z, rows[i].moved, 1e-4f);
    }
}

TEST_F(MeshDamageTest, AVerticalImpactCountsATenthOfItsSpeed) {
    const Vector3 below{0, -1, 0};
    Open({below + Vector3{0, 0.01f, 0}});
    // Dropped onto a post at 50 m/s: strength 50 × 0.1 = 5, a tenth of full strength.
    Hit("Untagged", {0, 50, 0}, {0, 1, 0}, below);
    EXPECT_NEAR(Vertex(0).y - (below.y + 0.01f), 0.1f * (1 - 0.0004f), 1e-4f);
}

TEST_F(MeshDamageTest, WithNoListEveryActiveMeshOfTheBodyAndItsChildrenIsDented) {
    Open({kContact - Vector3{0, 0, 0.1f}}, 3);
    ASSERT_EQ(damage->meshfilters.size(), 4u);  // the body's own first
    EXPECT_EQ(&damage->meshfilters[0]->gameObject(), body);
    HitHeadOn(kFullHit);
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        EXPECT_NEAR(Vertex(0, f).z, kContact.z - 0.1f - (1 - 0.04f), 1e-4f);
    }
}

TEST_F(MeshDamageTest, AnInactiveChildKeepsItsShape) {
    Scene("parts", [this](SceneSketch& s) {
        body = &s.Object("Body");
        damage = &s.Add<MeshDamage>(*body);
        for (bool shown : {true, false}) {
            SceneObject& part = s.Object(shown ? "Shown" : "Hidden", body, shown);
            s.Add<MeshFilter>(part).setSharedMesh(MeshOf({kContact - Vector3{0, 0, 0.1f}}));
        }
    });
    Load("parts");
    Frame();
    ASSERT_EQ(damage->meshfilters.size(), 1u);
    EXPECT_EQ(damage->meshfilters[0]->gameObject().name(), "Shown");
}

TEST_F(MeshDamageTest, TheDentFollowsTheWorldOnATurnedBody) {
    // Turned a quarter right, the body's local -x points along the world's +z, so its vertex
    // at local (-0.9, 0, 0) sits 0.1 short of the contact and moves on along the world line.
    Open({Vector3{-0.9f, 0, 0}});
    body->transform().setRotation(Quaternion::Euler(0, 90, 0));
    damage->OnMeshForce(Vector3{0, 0, 1}, 1);
    const Vector3 world = body->transform().TransformPoint(Vertex(0));
    // 0.1 from the contact: pushed 1 - 0.01 / 0.25 = 0.96 further away.
    EXPECT_NEAR(world.x, 0, 1e-4f);
    EXPECT_NEAR(world.z, 0.9f - 0.96f, 1e-4f);
}

TEST_F(MeshDamageTest, AFullBlendPushesLevelTowardsTheBodyOrigin) {
    Open({kContact + Vector3{0.1f, 0.1f, 0}});
    damage->impactDirManipulator = 1;
    damage->OnMeshForce(kContact, 1);
    const Vector3 start = kContact + Vector3{0.1f, 0.1f, 0};
    const Vector3 moved = Vertex(0) - start;
    const Vector3 towardsOrigin = Vector3{-start.x, 0, -start.z}.normalized();
    EXPECT_NEAR(moved.y, 0, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(moved.normalized(), towardsOrigin), 1, 1e-4f);
    EXPECT_NEAR(moved.magnitude(), 1 - 0.02f / 0.25f, 1e-4f);
}

TEST_F(MeshDamageTest, OnlyTheBodysOwnMeshIsEdited) {
    Open({kContact - Vector3{0, 0, 0.1f}});
    const auto shared = damage->meshfilters[0]->sharedMesh();
    MeshFilter* other = CreateObject("Twin")->AddComponent<MeshFilter>();
    other->setSharedMesh(shared);
    HitHeadOn(kFullHit);
    EXPECT_EQ(other->sharedMesh()->vertices()[0], kContact - Vector3(0, 0, 0.1f));
    EXPECT_NE(Vertex(0), kContact - Vector3(0, 0, 0.1f));
}


TEST_F(MeshDamageTest, TheContactIsTakenOnOurOwnSurface) {
    // The bodies overlap by 0.2 m: the reported point lies 0.1 m inside us, our surface 0.1 m
    // further out. The vertex on our surface is where the dent is deepest.
    const Vector3 surface = kContact + Vector3{0, 0, 0.1f};
    Open({surface, kContact});
    SceneObject* wall = CreateObject("Wall");
    Collision c;
    c.gameObject = wall;
    c.transform = &wall->transform();
    c.relativeVelocity = {0, 0, -kFullHit};
    c.contacts.push_back({kContact, {0, 0, -1}, nullptr, nullptr, -0.2f});
    damage->OnCollisionEntered(c);
    EXPECT_NEAR(surface.z - Vertex(0).z, 1, 1e-4f);
    EXPECT_NEAR(kContact.z - Vertex(1).z, 1 - 0.01f / 0.25f, 1e-4f);
}

// The points of a box's surface on a grid `step` apart: a body fine enough to dent locally.
std::vector<Vector3> BoxSurface(Vector3 size, float step) {
    std::vector<Vector3> out;
    const Vector3 half = size * 0.5f;
    auto count = [step](float edge) { return std::max(1, static_cast<int>(edge / step + 0.5f)); };
    const int nx = count(size.x), ny = count(size.y), nz = count(size.z);
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j)
            for (int k = 0; k <= nz; ++k) {
                if (i % nx != 0 && j % ny != 0 && k % nz != 0) continue;  // inside
                out.push_back({-half.x + size.x * i / nx, -half.y + size.y * j / ny,
                               -half.z + size.z * k / nz});
            }
    return out;
}

TEST_F(MeshDamageTest, AHeadOnHitAt25DentsTheFrontInwardsAndNothingOutwards) {
    const Vector3 size{1.7f, 0.6f, 3.7f};  // m: a hatchback's lower body
    Scene("wall", [&, this](SceneSketch& s) {
        body = &s.Object("Car");
        RigidBody& rb = s.Add<RigidBody>(*body);
        rb.useGravity = false;
        rb.mass = 1100;
        SceneObject& shell = s.Object("Body", body);
        s.Add<MeshFilter>(shell).setSharedMesh(MeshOf(BoxSurface(size, 0.1f)));
        s.Add<BoxCollider>(shell).size = size;
        damage = &s.Add<MeshDamage>(*body);
        damage->optionalMeshList = {shell.GetComponent<MeshFilter>()};
        SceneObject& wall = s.Object("Wall");
        wall.transform().setPosition({0, 0, 4});
        s.Add<BoxCollider>(wall).size = {6, 3, 1};
    });
    Load("wall");
    Frame();
    const std::vector<Vector3> before = damage->meshfilters[0]->mesh().vertices();
    Bounds bounds = damage->meshfilters[0]->mesh().bounds();
    bounds.extents = bounds.extents + Vector3{1e-4f, 1e-4f, 1e-4f};  // rounding only
    body->GetComponent<RigidBody>()->setVelocity({0, 0, 25});
    for (int i = 0; i < 40 && !Logged("Collision Entered"); ++i)
        Frame();
    ASSERT_TRUE(Logged("Collision Entered"));
    const std::vector<Vector3>& after = damage->meshfilters[0]->mesh().vertices();
    ASSERT_EQ(after.size(), before.size());
    int inwards = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        const Vector3 p = after[i];
        EXPECT_TRUE(bounds.Contains(p)) << p.x << " " << p.y << " " << p.z;
        inwards += before[i].z - p.z > 0.05f ? 1 : 0;
    }
    EXPECT_GE(inwards, 10);
}

}  // namespace
}  // namespace od::test
