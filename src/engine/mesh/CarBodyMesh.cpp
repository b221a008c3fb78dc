#include "engine/mesh/CarBodyMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace od::engine {

namespace {

constexpr Color kUnderside{0.09f, 0.09f, 0.1f, 1};
constexpr Color kTrim{0.16f, 0.16f, 0.17f, 1};  // sills, bumpers, bed liner
constexpr Color kGrille{0.06f, 0.06f, 0.07f, 1};
constexpr Color kGlass{0.13f, 0.17f, 0.24f, 1};
constexpr Color kGlassTop{0.46f, 0.56f, 0.68f, 1};

constexpr float kSpacing = 0.14f;      // m between cross-sections
constexpr float kArchSpacing = 0.08f;  // m between them along a wheel arch: a rounder arch
constexpr float kCorner = 0.32f;       // m over which the ends round off in plan and profile
constexpr float kEndZone = 0.09f;      // m from either end where lights and bumpers sit
constexpr float kLowerEdge = 0.06f;    // m: the rounding of the sides into the underside
constexpr float kBedWall = 0.07f;      // m: thickness of a load bed's sides

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
float Smooth(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

// Points of the right half of a cross-section, from the middle of the underside round to the
// middle of the top. The left half mirrors them.
enum Point {
    kBottomMiddle,
    kBottomInner,
    kWellFoot,  // underside at the wheel well's inner wall
    kWellMiddle,
    kWellTop,    // top of that wall: the arch's height (the underside's away from the wheels)
    kSillInner,  // the rounded lower edge, underside side
    kSillOuter,  // the rounded lower edge, flank side
    kSideLow,
    kSideHigh,
    kShoulderLow,
    kShoulder,  // the shoulder line: bonnet edge, bottom of the side windows
    kGlassMiddle,
    kRoofEdge,  // top of the side windows
    kTopEdge,   // the top surface's edge (a bed's floor edge)
    kTopOuter,
    kTopInner,
    kTopMiddle,
    kPointCount
};

// What a cross-section is at one station along the car.
struct Section {
    float z = 0;
    float bottom = 0, arch = 0, half = 0, shoulder = 0, top = 0, crown = 0;
    float roofEdgeX = 0, roofEdgeY = 0;
    float wellX = 0;
    bool bed = false;
    std::array<Vector2, kPointCount> points{};
};

class BodyBuilder {
public:
    explicit BodyBuilder(const CarProfile& p) : p_(p), front_(p.length * 0.5f) {}

    CarBodyMesh Build() {
        std::vector<Section> sections;
        for (float z : Stations())
            sections.push_back(SectionAt(z));
        for (std::size_t i = 0; i + 1 < sections.size(); ++i)
            Loft(sections[i], sections[i + 1]);
        Cap(sections.back(), true);
        Cap(sections.front(), false);
        Extras(sections);
        Weld();
        CarBodyMesh out;
        out.mesh.name = "CarBody";
        out.mesh.setVertices(std::move(vertices_));
        out.mesh.setTriangles(std::move(triangles_));
        out.mesh.setColors(std::move(colors_));
        out.mesh.RecalculateBounds();
        out.rearLights = std::move(rearLights_);
        return out;
    }

private:
    // Patches of one colour share their corners: a quarter of the vertices, the same look.
    void Weld() {
        struct Key {
            std::array<float, 7> v;
            bool operator==(const Key&) const = default;
        };
        struct Hash {
            std::size_t operator()(const Key& k) const {
                std::size_t h = 0;
                for (float f : k.v)
                    h = h * 1000003u ^ std::hash<float>()(f);
                return h;
            }
        };
        std::unordered_map<Key, int, Hash> seen;
        std::vector<int> index(vertices_.size());
        std::vector<Vector3> vertices;
        std::vector<Color> colors;
        for (std::size_t i = 0; i < vertices_.size(); ++i) {
            const Vector3 p = vertices_[i];
            const Color c = colors_[i];
            const auto [at, fresh] = seen.try_emplace(Key{{p.x, p.y, p.z, c.r, c.g, c.b, c.a}},
                                                      static_cast<int>(vertices.size()));
            if (fresh) {
                vertices.push_back(p);
                colors.push_back(c);
            }
            index[i] = at->second;
        }
        for (int& t : triangles_)
            t = index[static_cast<std::size_t>(t)];
        for (int& i : rearLights_)
            i = index[static_cast<std::size_t>(i)];
        std::sort(rearLights_.begin(), rearLights_.end());
        rearLights_.erase(std::unique(rearLights_.begin(), rearLights_.end()), rearLights_.end());
        vertices_ = std::move(vertices);
        colors_ = std::move(colors);
    }

    // ---- Along the car ----

    std::vector<float> Stations() const {
        const float rear = -front_;
        std::vector<float> keys{
            rear,           rear + 0.06f,  rear + kCorner,     p_.rearBase,        p_.roofRear,
            p_.roofFront,   p_.screenBase, p_.pillarB - 0.05f, p_.pillarB + 0.05f, front_ - kCorner,
            front_ - 0.06f, front_};
        if (p_.bed) keys.push_back(p_.rearBase - 0.03f);
        for (const WheelArch& a : p_.arches)
            for (float d : {-a.radius - 0.02f, -a.radius, a.radius, a.radius + 0.02f})
                keys.push_back(a.z + d);
        std::erase_if(keys, [&](float z) { return z < rear || z > front_; });
        std::sort(keys.begin(), keys.end());
        std::vector<float> out;
        for (float z : keys) {
            if (!out.empty() && z - out.back() < 0.005f) continue;
            if (!out.empty()) Fill(out.back(), z, out);
            out.push_back(z);
        }
        return out;
    }

    // Stations strictly between `from` and `to`, halving the gap until each is short enough
    // and nothing (a steep window, the curve of an arch) rises too much across it.
    void Fill(float from, float to, std::vector<float>& out) const {
        const float gap = to - from;
        const float step = InArch((from + to) * 0.5f) ? kArchSpacing : kSpacing;
        const float rise = std::max(std::fabs(TopAt(to) - TopAt(from)),
                                    std::fabs(ArchAt(to, p_.bottom) - ArchAt(from, p_.bottom)));
        if (gap < 0.01f || (gap <= step && rise <= kSpacing)) return;
        const float middle = (from + to) * 0.5f;
        Fill(from, middle, out);
        out.push_back(middle);
        Fill(middle, to, out);
    }

    bool InArch(float z) const {
        for (const WheelArch& a : p_.arches)
            if (std::fabs(z - a.z) < a.radius) return true;
        return false;
    }

    // 0 along the middle of the car, rising to 1 at either end: the rounding of the corners.
    float EndRounding(float z) const {
        const float t = (std::fabs(z) - (front_ - kCorner)) / kCorner;
        return t > 0 ? t * t : 0;
    }

    float ShoulderAt(float z) const {
        if (z >= p_.screenBase) {
            const float t = (z - p_.screenBase) / std::max(front_ - p_.screenBase, 0.01f);
            return Lerp(p_.beltLine, p_.noseTop, t * t);
        }
        if (z <= p_.rearBase) {
            const float t = (p_.rearBase - z) / std::max(p_.rearBase + front_, 0.01f);
            return Lerp(p_.beltLine, p_.tailTop, Smooth(t));
        }
        return p_.beltLine;
    }

    bool InBed(float z) const { return p_.bed && z < p_.rearBase - 0.01f; }

    float TopAt(float z) const {
        const float lid = 0.015f;  // a bonnet or boot lid stands a little above the shoulder
        if (z >= p_.screenBase || z <= p_.rearBase) return ShoulderAt(z) + lid;
        if (z >= p_.roofFront) {
            const float t = (p_.screenBase - z) / std::max(p_.screenBase - p_.roofFront, 0.01f);
            return Lerp(p_.beltLine + lid, p_.roof, t);
        }
        if (z >= p_.roofRear) {
            const float middle = (p_.roofFront + p_.roofRear) * 0.5f;
            const float halfLength = std::max((p_.roofFront - p_.roofRear) * 0.5f, 0.01f);
            const float u = (z - middle) / halfLength;
            return p_.roof - 0.025f * u * u;
        }
        const float t = (p_.roofRear - z) / std::max(p_.roofRear - p_.rearBase, 0.01f);
        return Lerp(p_.roof - 0.025f, ShoulderAt(p_.rearBase) + lid, t);
    }

    float ArchAt(float z, float bottom) const {
        float y = bottom;
        for (const WheelArch& a : p_.arches) {
            const float d = z - a.z;
            if (std::fabs(d) <= a.radius + 1e-4f)
                y = std::max(y, a.centreY + std::sqrt(std::max(a.radius * a.radius - d * d, 0.0f)));
        }
        return y;
    }

    float WellX(float half) const {
        float x = half * 0.6f;
        for (const WheelArch& a : p_.arches)
            x = std::min(x, a.innerX);
        return std::clamp(x, 0.05f, half - kLowerEdge - 0.02f);
    }

    Section SectionAt(float z) const {
        Section s;
        s.z = z;
        const float e = EndRounding(z);
        s.half = p_.width * 0.5f - 0.09f * e;
        s.bottom = p_.bottom + 0.1f * e;
        s.shoulder = ShoulderAt(z) - 0.04f * e;
        s.top = std::max(TopAt(z) - 0.04f * e, s.shoulder + 0.01f);
        s.bed = InBed(z);
        s.wellX = WellX(s.half);
        s.arch = std::min(ArchAt(z, s.bottom), s.shoulder - 0.08f);
        const float glasshouse = Clamp01((s.top - s.shoulder) / 0.25f);
        s.crown = Lerp(0.02f, 0.035f, glasshouse);
        if (s.bed) {
            s.roofEdgeX = s.half - kBedWall;
            s.roofEdgeY = s.shoulder;
        } else {
            s.roofEdgeX = Lerp(s.half - 0.06f, s.half - p_.roofInset, glasshouse);
            s.roofEdgeY = s.top - Lerp(0.004f, 0.035f, glasshouse);
        }

        auto& q = s.points;
        const float h = s.half, b = s.bottom, a = std::max(s.arch, b), sh = s.shoulder;
        q[kBottomMiddle] = {0, b};
        q[kBottomInner] = {s.wellX * 0.5f, b};
        q[kWellFoot] = {s.wellX, b};
        q[kWellMiddle] = {s.wellX, (b + a) * 0.5f};
        q[kWellTop] = {s.wellX, a};
        q[kSillInner] = {h - kLowerEdge, a};
        q[kSillOuter] = {h, std::max(b + kLowerEdge, a)};
        q[kSideLow] = {h, std::max(Lerp(b, sh, 0.4f), a + 0.01f)};
        q[kSideHigh] = {h, std::max(Lerp(b, sh, 0.75f), a + 0.02f)};
        q[kShoulderLow] = {h, std::max(sh - 0.05f, a + 0.03f)};
        q[kShoulder] = {h - 0.035f, sh};
        q[kGlassMiddle] = {Lerp(h - 0.035f, s.roofEdgeX, 0.5f), Lerp(sh, s.roofEdgeY, 0.5f)};
        q[kRoofEdge] = {s.roofEdgeX, s.roofEdgeY};
        if (s.bed) {
            const float x = s.roofEdgeX;
            q[kTopEdge] = {x, p_.bedFloor};
            q[kTopOuter] = {x * 0.65f, p_.bedFloor};
            q[kTopInner] = {x * 0.3f, p_.bedFloor};
            q[kTopMiddle] = {0, p_.bedFloor};
        } else {
            const float x = s.roofEdgeX - 0.05f;
            q[kTopEdge] = {x, s.top};
            q[kTopOuter] = {x * 0.65f, s.top + s.crown * 0.55f};
            q[kTopInner] = {x * 0.3f, s.top + s.crown * 0.91f};
            q[kTopMiddle] = {0, s.top + s.crown};
        }
        return s;
    }

    // The closed loop round a section: the right half upwards, then the left half downwards.
    // Each entry also names the right-half point it mirrors.
    static std::vector<std::pair<Vector3, int>> Loop(const Section& s) {
        std::vector<std::pair<Vector3, int>> loop;
        for (int i = 0; i < kPointCount; ++i)
            loop.push_back({{s.points[i].x, s.points[i].y, s.z}, i});
        for (int i = kPointCount - 2; i > 0; --i)
            loop.push_back({{-s.points[i].x, s.points[i].y, s.z}, i});
        return loop;
    }

    // ---- What each part of the surface is ----

    enum class Part { Paint, Glass, Underside, Trim, Stripe };

    bool SideGlassAt(float z) const {
        if (z <= p_.roofRear + 0.04f || z >= p_.screenBase - 0.03f) return false;
        return std::fabs(z - p_.pillarB) > 0.05f;
    }
    bool ScreenAt(float z) const { return z > p_.roofFront && z < p_.screenBase - 0.02f; }
    bool RearGlassAt(float z) const {
        return z < p_.roofRear && z > p_.rearBase + (p_.bed ? 0.04f : 0.02f);
    }

    // `segment` is the right-half point where the strip across the section starts.
    Part PartOf(int segment, float z, bool bed) const {
        if (segment <= kWellTop) return Part::Underside;
        if (segment == kSillInner) return Part::Trim;
        if (segment < kShoulder) return Part::Paint;
        if (segment < kRoofEdge) return !bed && SideGlassAt(z) ? Part::Glass : Part::Paint;
        if (bed) return Part::Trim;
        if (segment == kRoofEdge) return Part::Paint;  // the pillars round the windscreen
        if (ScreenAt(z) || RearGlassAt(z)) return Part::Glass;
        if (segment == kTopInner && p_.stripe.a > 0) return Part::Stripe;
        return Part::Paint;
    }

    // A point of the glass: lighter towards the top edge of its pane.
    Color GlassAt(Vector3 v) const {
        float t = 0;
        if (ScreenAt(v.z) && v.y > ShoulderAt(v.z) + 0.03f) {
            t = (v.z - p_.screenBase) / (p_.roofFront - p_.screenBase);
        } else if (RearGlassAt(v.z) && v.y > ShoulderAt(v.z) + 0.03f &&
                   std::fabs(v.x) < p_.width * 0.5f - p_.roofInset) {
            t = (v.z - p_.rearBase) / (p_.roofRear - p_.rearBase);
        } else {
            const float roofEdge = TopAt(v.z) - 0.035f;
            t = (v.y - ShoulderAt(v.z)) / std::max(roofEdge - ShoulderAt(v.z), 0.01f);
        }
        return Color::Lerp(kGlass, kGlassTop, Smooth((t - 0.72f) / 0.28f));
    }

    Color ColorOf(Part part) const {
        switch (part) {
            case Part::Paint:
                return p_.paint;
            case Part::Glass:
                return kGlass;
            case Part::Underside:
                return kUnderside;
            case Part::Trim:
                return kTrim;
            case Part::Stripe:
                return p_.stripe;
        }
        return p_.paint;
    }

    enum class Lamp { None, Head, Rear, Bumper, Grille };

    // Lamps and bumpers, by where a patch of an end sits on that end's face.
    Lamp LampAt(Vector3 centre, const Section& end, bool front) const {
        const float x = std::fabs(centre.x) / end.half, y = centre.y, sh = end.shoulder;
        if (y < end.bottom + 0.13f) return Lamp::Bumper;
        if (front) {
            if (x > 0.5f && y > sh - 0.12f && y < sh + 0.01f) return Lamp::Head;
            if (x < 0.42f && y > end.bottom + 0.17f && y < sh - 0.05f) return Lamp::Grille;
            return Lamp::None;
        }
        if (p_.bed) return x > 0.8f && y > sh - 0.36f && y < sh - 0.03f ? Lamp::Rear : Lamp::None;
        return x > 0.55f && y > sh - 0.17f && y < sh - 0.02f ? Lamp::Rear : Lamp::None;
    }

    // ---- Triangles ----

    // A flat patch a, b, c, d (its front by the right-hand rule), its own four vertices so its
    // colours stay its own.
    void Quad(const std::array<Vector3, 4>& v, const std::array<Color, 4>& c, bool rearLight) {
        const Vector3 n =
            Vector3::Cross(v[1] - v[0], v[2] - v[0]) + Vector3::Cross(v[2] - v[0], v[3] - v[0]);
        if (n.sqrMagnitude() < 1e-12f) return;  // nothing to see: a collapsed strip
        const int first = static_cast<int>(vertices_.size());
        for (int i = 0; i < 4; ++i) {
            vertices_.push_back(v[static_cast<std::size_t>(i)]);
            colors_.push_back(c[static_cast<std::size_t>(i)]);
            if (rearLight) rearLights_.push_back(first + i);
        }
        triangles_.insert(triangles_.end(),
                          {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    void Quad(const std::array<Vector3, 4>& v, Color c, bool rearLight = false) {
        Quad(v, {c, c, c, c}, rearLight);
    }

    // One colour for a patch of an end, or of the strips that wrap round it.
    void EndPatch(const std::array<Vector3, 4>& v, const Section& end, bool front, Color base) {
        const Vector3 centre = (v[0] + v[1] + v[2] + v[3]) * 0.25f;
        switch (LampAt(centre, end, front)) {
            case Lamp::Head:
                return Quad(v, kHeadlight);
            case Lamp::Rear:
                return Quad(v, kRearLightOff, true);
            case Lamp::Bumper:
                return Quad(v, kTrim);
            case Lamp::Grille:
                return Quad(v, kGrille);
            case Lamp::None:
                return Quad(v, base);
        }
    }

    void Loft(const Section& a, const Section& b) {
        const auto la = Loop(a), lb = Loop(b);
        const std::size_t n = la.size();
        const float middle = (a.z + b.z) * 0.5f;
        const bool bed = a.bed && b.bed;
        // Only the strips wholly within an end's zone wrap its lamps round the corners.
        const bool atFront = a.z > front_ - kEndZone - 1e-4f;
        const bool atRear = b.z < -front_ + kEndZone + 1e-4f;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const int segment = std::min(la[i].second, la[j].second);
            const std::array<Vector3, 4> v{la[i].first, la[j].first, lb[j].first, lb[i].first};
            const Part part = PartOf(segment, middle, bed);
            if (part == Part::Glass) {
                Quad(v, {GlassAt(v[0]), GlassAt(v[1]), GlassAt(v[2]), GlassAt(v[3])}, false);
            } else if ((atFront || atRear) && segment >= kSillOuter && segment <= kShoulder) {
                EndPatch(v, atFront ? b : a, atFront, ColorOf(part));
            } else {
                Quad(v, ColorOf(part));
            }
        }
    }

    // The flat face closing an end: a grid between the two halves of its section, row by row
    // up the section's outline (a load bed's hollow is closed at the rim's height: the
    // tailgate).
    void Cap(const Section& s, bool front) {
        std::vector<Vector2> rows;
        float y = s.bottom;
        for (int i = kSillInner; i < kPointCount; ++i) {
            y = std::max(y, s.points[i].y);
            rows.push_back({s.points[i].x, y});
        }
        constexpr int kColumns = 10;
        auto at = [&](std::size_t row, int column) {
            const float u = -1 + 2 * static_cast<float>(column) / kColumns;
            return Vector3{u * rows[row].x, rows[row].y, s.z};
        };
        for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
            if (rows[r + 1].y - rows[r].y < 1e-4f) continue;
            for (int c = 0; c < kColumns; ++c) {
                std::array<Vector3, 4> v{at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)};
                if (!front) std::swap(v[1], v[3]);
                EndPatch(v, s, front, p_.paint);
                // The tailgate's inner side, seen from the bed: a little inside, so the two
                // sides never fight over the same depth.
                if (s.bed && !front && v[0].y >= p_.bedFloor) {
                    std::swap(v[1], v[3]);
                    for (Vector3& corner : v)
                        corner.z += kBedWall;
                    Quad(v, p_.paint);
                }
            }
        }
    }

    // A plain box: mirrors, wing, intakes.
    void Box(Vector3 centre, Vector3 size, Color c) {
        const Vector3 h = size * 0.5f;
        const Vector3 faces[6][3] = {
            {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
            {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
            {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        };
        auto cells = [](float edge) {
            return std::max(1, static_cast<int>(std::ceil(edge / kSpacing)));
        };
        for (const auto& f : faces) {
            const Vector3 mid = centre + Vector3::Scale(f[0], h);
            const Vector3 u = Vector3::Scale(f[1], h), v = Vector3::Scale(f[2], h);
            // In cells no larger than the body's own, so a wing dents like the rest.
            const int nu = cells(2 * u.magnitude()), nv = cells(2 * v.magnitude());
            auto at = [&](int i, int j) {
                return mid + u * (2.0f * static_cast<float>(i) / static_cast<float>(nu) - 1) +
                       v * (2.0f * static_cast<float>(j) / static_cast<float>(nv) - 1);
            };
            for (int i = 0; i < nu; ++i)
                for (int j = 0; j < nv; ++j)
                    Quad({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, c);
        }
    }

    const Section& Nearest(const std::vector<Section>& sections, float z) const {
        return *std::min_element(
            sections.begin(), sections.end(),
            [z](const auto& a, const auto& b) { return std::fabs(a.z - z) < std::fabs(b.z - z); });
    }

    void Extras(const std::vector<Section>& sections) {
        // Door mirrors, just behind the windscreen's foot.
        const Section& m = Nearest(sections, p_.screenBase - 0.12f);
        for (float side : {-1.0f, 1.0f})
            Box({side * (m.half + 0.07f), m.shoulder + 0.1f, m.z}, {0.14f, 0.1f, 0.07f}, p_.paint);
        if (p_.spoiler > 0) {
            // A hatch carries its wing at the roof's rear edge, a car with a boot on the tail.
            const bool hatch = p_.rearBase + front_ < 0.4f;
            const Section& t = Nearest(sections, hatch ? p_.roofRear - 0.1f : -front_ + 0.2f);
            const float y = t.top + t.crown + p_.spoiler;
            Box({0, y, t.z}, {p_.width - 0.12f, 0.04f, 0.3f}, p_.paint);
            for (float side : {-1.0f, 1.0f})
                Box({side * (t.half - 0.3f), (y + t.top) * 0.5f, t.z}, {0.05f, y - t.top, 0.12f},
                    kTrim);
        }
        if (p_.roofVent) {
            const Section& r = Nearest(sections, p_.roofFront - 0.3f);
            Box({0, r.top + r.crown + 0.03f, r.z}, {0.42f, 0.07f, 0.3f}, kTrim);
        }
        if (p_.bonnetScoop) {
            const Section& s = Nearest(sections, (p_.screenBase + front_) * 0.45f);
            Box({0, s.top + s.crown + 0.04f, s.z}, {0.55f, 0.1f, 0.7f}, p_.paint);
            Box({0, s.top + s.crown + 0.045f, s.z + 0.351f}, {0.45f, 0.06f, 0.01f}, kGrille);
        }
    }

    const CarProfile& p_;
    const float front_;  // m: the front end's z (the rear's is its negative)
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Color> colors_;
    std::vector<int> rearLights_;
};

}  // namespace

CarBodyMesh BuildCarBody(const CarProfile& profile) {
    return BodyBuilder(profile).Build();
}

}  // namespace od::engine
