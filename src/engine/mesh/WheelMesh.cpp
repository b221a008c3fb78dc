/*
 * Builds a wheel by turning a fixed half outline round the y axis. Each pair of neighbouring
 * outline points makes a ring of quads, and the band of the first point decides the ring's colour.
 * The outline is kept for a unit wheel and scaled to the asked radius and width as the points are
 * placed.
 */
#include "engine/mesh/WheelMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector2.h"

namespace od::engine {

namespace {

constexpr Color kTread{0.06f, 0.06f, 0.065f, 1};
constexpr Color kSidewall{0.11f, 0.11f, 0.12f, 1};
constexpr Color kRim{0.74f, 0.75f, 0.78f, 1};
constexpr Color kRimGap{0.16f, 0.16f, 0.18f, 1};
constexpr int kSpokes = 5;

enum class Band { Tread, Sidewall, Lip, Face };

struct ProfilePoint {
    Vector2 at;  // (distance from the axle, height) of a unit wheel: radius 0.5, width 1
    Band band;   // what the strip from this point to the next is
};

// Across the wheel from one hub to the other, as the strips' fronts face out.
const ProfilePoint kProfile[] = {
    {{0.00f, -0.42f}, Band::Face},     {{0.08f, -0.40f}, Band::Face},
    {{0.29f, -0.40f}, Band::Lip},      {{0.31f, -0.47f}, Band::Lip},
    {{0.33f, -0.50f}, Band::Sidewall}, {{0.45f, -0.50f}, Band::Sidewall},
    {{0.485f, -0.45f}, Band::Tread},   {{0.50f, -0.36f}, Band::Tread},
    {{0.50f, 0.36f}, Band::Tread},     {{0.485f, 0.45f}, Band::Sidewall},
    {{0.45f, 0.50f}, Band::Sidewall},  {{0.33f, 0.50f}, Band::Lip},
    {{0.31f, 0.47f}, Band::Lip},       {{0.29f, 0.40f}, Band::Face},
    {{0.08f, 0.40f}, Band::Face},      {{0.00f, 0.42f}, Band::Face},
};

Color ColorOf(Band band, int segment, int segments, float distance) {
    switch (band) {
        case Band::Tread:
            return kTread;
        case Band::Sidewall:
            return kSidewall;
        case Band::Lip:
            return kRim;
        case Band::Face: {
            // Spokes between dark gaps, so a turning wheel is seen to turn; the hub is whole.
            if (distance < 0.08f) return kRim;
            // Cuts the turn into ten shares, even ones light and odd ones dark. With 20 segments,
            // segments 0 and 1 give share 0 (light), 2 and 3 give share 1 (dark). Segment counts
            // that are not multiples of ten give spokes of uneven width.
            const int share = segment * kSpokes * 2 / std::max(segments, 1);
            return share % 2 == 0 ? kRim : kRimGap;
        }
    }
    return kTread;
}

}  // namespace

Mesh BuildWheel(float radius, float width, int segments) {
    segments = std::max(segments, 6);
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<int> triangles;
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
    auto point = [&](Vector2 p, int k) {
        const float angle = step * static_cast<float>(k);
        // The outline's largest x is 0.5, so doubling it makes the tread land exactly at `radius`;
        // heights run from -width/2 to width/2.
        const float r = p.x * 2 * radius;
        return Vector3{r * std::sin(angle), p.y * width, r * std::cos(angle)};
    };
    // Stops one short of the end, since a strip needs a next point; the last point's band is
    // therefore not read.
    for (std::size_t i = 0; i + 1 < std::size(kProfile); ++i) {
        const ProfilePoint& a = kProfile[i];
        const ProfilePoint& b = kProfile[i + 1];
        for (int k = 0; k < segments; ++k) {
            const Color c = ColorOf(a.band, k, segments, std::max(a.at.x, b.at.x));
            // Each quad gets four vertices of its own, because sharing them would blend colours
            // across edges. At 20 segments the 15 strips take 1200 vertices.
            const int first = static_cast<int>(vertices.size());
            for (const Vector3& v :
                 {point(a.at, k), point(a.at, k + 1), point(b.at, k + 1), point(b.at, k)}) {
                vertices.push_back(v);
                colors.push_back(c);
            }
            // This order makes the triangles face away from the wheel. Where a strip touches the
            // axle two corners coincide, so one of its two triangles has no area.
            triangles.insert(triangles.end(),
                             {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    Mesh mesh;
    mesh.name = "Wheel";
    mesh.setVertices(std::move(vertices));
    mesh.setTriangles(std::move(triangles));
    mesh.setColors(std::move(colors));
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace od::engine
