#include "world/Scenery.h"

#include <gtest/gtest.h>

#include "platform/Vector3.h"

namespace od::test {
namespace {

Vector3 Cross(const Mesh& m, std::size_t t) {
    const auto& v = m.vertices();
    const auto& i = m.triangles();
    const Vector3 a = v[static_cast<std::size_t>(i[t])], b = v[static_cast<std::size_t>(i[t + 1])],
                  c = v[static_cast<std::size_t>(i[t + 2])];
    return Vector3::Cross(b - a, c - a);
}

// Each shape merged alone: one colour per vertex, placed and stretched as asked, pinched tops
// leaving no triangles without area, and the highest point where the shape says.
TEST(SceneryTest, EveryShapeMergesPlacedStretchedAndColoured) {
    struct Case {
        SceneryPart::Shape shape;
        float top;  // highest y of a part 2 m high standing with its centre at y = 5
    };
    const Case cases[] = {{SceneryPart::Shape::Box, 6},    {SceneryPart::Shape::Cylinder, 6},
                          {SceneryPart::Shape::Sphere, 6}, {SceneryPart::Shape::Cone, 6},
                          {SceneryPart::Shape::Wedge, 6}};
    for (const Case& c : cases) {
        Scenery s;
        s.jitter = 0;
        SceneryPart part;
        part.shape = c.shape;
        part.position = {10, 5, -3};
        part.size = {4, 2, 6};
        part.color = {0.5f, 0.25f, 1, 1};
        s.parts = {part};
        const Mesh m = s.Build();
        SCOPED_TRACE(static_cast<int>(c.shape));
        ASSERT_EQ(m.colors().size(), m.vertices().size());
        for (const Color& k : m.colors()) EXPECT_EQ(k, part.color);
        EXPECT_NEAR(m.bounds().max().y, c.top, 1e-4f);
        EXPECT_NEAR(m.bounds().min().y, 4, 1e-4f);
        EXPECT_NEAR(m.bounds().center.x, 10, 1e-3f);
        EXPECT_LE(m.bounds().size().x, 4 + 1e-4f);
        EXPECT_LE(m.bounds().size().z, 6 + 1e-4f);
        ASSERT_FALSE(m.triangles().empty());
        for (std::size_t t = 0; t + 2 < m.triangles().size(); t += 3)
            EXPECT_GT(Cross(m, t).sqrMagnitude(), 0);
    }
}

TEST(SceneryTest, JitterChangesBrightnessPerPartWithinItsShareAndRepeats) {
    Scenery s;
    s.jitter = 0.1f;
    SceneryPart grey;
    grey.color = {0.5f, 0.5f, 0.5f, 1};
    s.parts.assign(20, grey);
    const Mesh a = s.Build(), b = s.Build();
    EXPECT_EQ(a.colors(), b.colors());
    const std::size_t perPart = a.vertices().size() / 20;
    bool varied = false;
    for (std::size_t p = 0; p < 20; ++p) {
        const Color k = a.colors()[p * perPart];
        EXPECT_NEAR(k.r, 0.5f, 0.05f + 1e-5f);
        EXPECT_EQ(k, a.colors()[p * perPart + perPart - 1]);  // one colour for the whole part
        varied = varied || k.r != a.colors()[0].r;
    }
    EXPECT_TRUE(varied);
}

}  // namespace
}  // namespace od::test
