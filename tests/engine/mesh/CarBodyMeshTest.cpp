/*
 * Builds car bodies from three profiles, and one wheel, and checks properties of the generated
 * meshes instead of exact vertices. Size is read from the bounds, facing and closure from the
 * signed volume, and how finely the surface is divided from the longest edge. Vertex colours tell
 * glass, lights and spokes apart, so these tests depend on the builders' colours as well as their
 * shapes. The car's nose points along +z.
 */
#include "engine/mesh/CarBodyMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/mesh/WheelMesh.h"

namespace od::engine {
namespace {

// m³ enclosed, positive when every triangle faces out.
float SignedVolume(const Mesh& m) {
    // Adds up the signed volumes of the tetrahedra between the origin and each triangle. For the
    // corners (1,0,0), (0,1,0), (0,0,1) the product is 1, so the share is 1/6. On a closed mesh
    // the parts outside cancel, wherever the origin lies; triangles facing inwards subtract. The
    // sum is a double so that many small terms do not lose precision.
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    double sum = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        sum += Vector3::Dot(v[static_cast<std::size_t>(t[i])],
                            Vector3::Cross(v[static_cast<std::size_t>(t[i + 1])],
                                           v[static_cast<std::size_t>(t[i + 2])]));
    return static_cast<float>(sum / 6);
}

// Measures the three sides of each triangle; (k + 1) % 3 leads from the last corner back to the
// first. A mesh without triangles gives 0.
float LongestEdge(const Mesh& m) {
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    float longest = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            longest = std::max(longest,
                               Vector3::Distance(v[static_cast<std::size_t>(t[i + k])],
                                                 v[static_cast<std::size_t>(t[i + (k + 1) % 3])]));
    return longest;
}

// Keeps CarProfile's defaults except for the arches and one pillar, so a change to those defaults
// shows up in these tests.
CarProfile Hatchback() {
    CarProfile p;
    p.arches = {{1.25f, -0.06f, 0.4f, 0.6f}, {-1.2f, -0.06f, 0.4f, 0.6f}};
    p.pillarB = -0.55f;
    return p;
}

// The stations along the car run from front to back, so their z falls: 1.05, 0.45, -0.35, -0.45.
// The bed's floor at 0.42 lies below the belt line at 0.72.
CarProfile Pickup() {
    CarProfile p;
    p.length = 5.2f;
    p.width = 1.96f;
    p.noseTop = 0.62f;
    p.beltLine = 0.72f;
    p.roof = 1.32f;
    p.tailTop = 0.72f;
    p.screenBase = 1.05f;
    p.roofFront = 0.45f;
    p.roofRear = -0.35f;
    p.rearBase = -0.45f;
    p.bed = true;
    p.bedFloor = 0.42f;
    p.arches = {{1.55f, -0.05f, 0.48f, 0.65f}, {-1.55f, -0.05f, 0.48f, 0.65f}};
    return p;
}

// Puts the optional parts on the hatchback, so they have to meet the same limits on size, volume
// and edge length as the plain body.
CarProfile WithEverything() {
    CarProfile p = Hatchback();
    p.spoiler = 0.1f;
    p.roofVent = true;
    p.bonnetScoop = true;
    p.stripe = {0.1f, 0.6f, 0.25f, 1};
    return p;
}

// Holds a function instead of a finished profile, so each test makes its own; the name labels
// failures.
struct Kind {
    const char* name;
    CarProfile (*profile)();
};
const Kind kKinds[] = {{"hatchback", Hatchback}, {"pickup", Pickup}, {"extras", WithEverything}};

TEST(CarBodyMesh, EachBodyIsClosedFacingOutAndAsLongAndWideAsItsProfile) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const CarProfile p = k.profile();
        // Binding a reference to a member of a temporary keeps the whole temporary alive until the
        // end of the loop body, so m stays valid.
        const Mesh& m = BuildCarBody(p).mesh;
        const Bounds b = m.bounds();
        EXPECT_NEAR(b.size().z, p.length, 1e-4f);
        EXPECT_NEAR(b.min().y, p.bottom, 1e-4f);
        EXPECT_NEAR(b.max().y, p.roof, 0.1f);
        // The bounds would include the mirrors, so the width is measured here instead. For the
        // pickup, the vertices below 0.72 - 0.06 = 0.66 must reach 1.96 / 2 = 0.98 from the
        // middle.
        float flank = 0;  // the widest point below the shoulder: mirrors stand above it
        for (const Vector3& v : m.vertices())
            if (v.y < p.beltLine - 0.06f) flank = std::max(flank, std::fabs(v.x));
        EXPECT_NEAR(flank, p.width * 0.5f, 1e-4f);
        // Closed and facing out: it encloses most of the box round it.
        const float box = p.length * p.width * (p.roof - p.bottom);
        // Triangles facing inwards would make the volume negative or too small. The upper limit
        // holds because the body cannot fill the box round it.
        EXPECT_GT(SignedVolume(m), 0.35f * box);
        EXPECT_LT(SignedVolume(m), box);
        EXPECT_EQ(m.colors().size(), m.vertices().size());
    }
}

TEST(CarBodyMesh, NoPatchIsWiderThanADentSoDentsStayLocal) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const Mesh& m = BuildCarBody(k.profile()).mesh;
        EXPECT_LT(LongestEdge(m), 0.5f);  // a dent reaches 0.5 m: it moves a corner of any patch
        EXPECT_GE(m.vertexCount(), 300);
        EXPECT_LE(m.vertexCount(), 12000);
    }
}

TEST(CarBodyMesh, WindowsOnBothSidesHeadlightsAheadRearLightsBehind) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const CarProfile p = k.profile();
        const CarBodyMesh body = BuildCarBody(p);
        const auto& v = body.mesh.vertices();
        const auto& c = body.mesh.colors();
        int glassLeft = 0, glassRight = 0, headlights = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Glass is blue-grey: blue over red, and darker than any paint used here.
            const bool glass = c[i].b > c[i].r + 0.08f && c[i].g > c[i].r && c[i].b < 0.7f;
            if (glass && v[i].y > p.beltLine) ++(v[i].x < 0 ? glassLeft : glassRight);
            if (c[i] == kHeadlight) {
                ++headlights;
                // For the pickup, 5.2 m long, headlights must lie ahead of z = 2.5 and rear lights
                // behind -2.5.
                EXPECT_GT(v[i].z, p.length * 0.5f - 0.1f);
            }
        }
        EXPECT_GT(glassLeft, 20);
        EXPECT_GT(glassRight, 20);
        EXPECT_GT(headlights, 8);
        ASSERT_GT(body.rearLights.size(), 8u);
        // rearLights holds indices into the vertices, and so into the colours as well.
        for (int i : body.rearLights) {
            EXPECT_LT(v[static_cast<std::size_t>(i)].z, -p.length * 0.5f + 0.1f);
            EXPECT_EQ(c[static_cast<std::size_t>(i)], kRearLightOff);
        }
    }
}

TEST(WheelMesh, ATyreRoundARimWhoseSpokesShowItTurning) {
    // The axle runs along y. Twenty segments are a multiple of 4, so vertices can fall on both the
    // x and z axes and the bounds reach the full diameter of 1.
    const Mesh m = BuildWheel(0.5f, 1, 20);
    EXPECT_NEAR(m.bounds().size().x, 1, 1e-4f);
    EXPECT_NEAR(m.bounds().size().y, 1, 1e-4f);
    EXPECT_NEAR(m.bounds().size().z, 1, 1e-4f);
    EXPECT_GT(SignedVolume(m), 0.5f * 3.14159f * 0.25f);  // most of the cylinder round it
    // The outer face (+y) is not the same colour all round: a turn of the wheel shows.
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    const auto& c = m.colors();
    int light = 0, dark = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto a = static_cast<std::size_t>(t[i]);
        const Vector3 centre =
            (v[a] + v[static_cast<std::size_t>(t[i + 1])] + v[static_cast<std::size_t>(t[i + 2])]) *
            (1.0f / 3);
        const float r = std::hypot(centre.x, centre.z);
        // Takes triangles near the outer face at y = 0.5, in the ring between hub and tyre, and
        // sorts them by the red of their first corner.
        if (centre.y > 0.39f && r > 0.1f && r < 0.28f) ++(c[a].r > 0.5f ? light : dark);
    }
    EXPECT_GT(light, 10);
    EXPECT_GT(dark, 10);
}

}  // namespace
}  // namespace od::engine
