#include "frontend/ScrollRectSnap.h"

#include <gtest/gtest.h>

#include "boot/Boot.h"
#include "platform/Button.h"
#include "platform/RectTransform.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// One button at x = -d from a centre marker at 0, so its distance from the marker is d.
// Full size 2 × 2, speed 10: one 0.02 s step moves a fifth of the way (t = 0.2).
class ScrollRectSnapTest : public EngineFixture {
protected:
    static constexpr double kStep = 0.02;  // one frame, one physics step

    ScrollRectSnapTest() {
        RegisterEverything();
        Scene("Strip", [this](SceneSketch& s) {
            SceneObject& marker = s.Object("Centre");
            auto& centre = s.Add<RectTransform>(marker);
            SceneObject& b = s.Object("Button");
            b.transform().setLocalPosition({-d, 0, 0});
            b.transform().setLocalScale({0.5f, 0.5f, 1});
            button = &s.Add<Button>(b);
            snap = &s.Add<ScrollRectSnap>(s.Object("Strip"));
            snap->btn = {button};
            snap->center = &centre;
            snap->width = 2;
            snap->Height = 2;
            snap->speed = 10;
        });
    }

    float d = 0;
    Button* button = nullptr;
    ScrollRectSnap* snap = nullptr;
};

TEST_F(ScrollRectSnapTest, TheDistanceFromTheMarkerPicksTheTarget) {
    enum Zone { Near, Middle, Far };
    struct Row {
        float d;
        Zone zone;
    };
    const Row rows[] = {
        {0, Near},       {-0.5f, Near},  // the near zone's closed end
        {1.49f, Near},   {1.5f, Far},    // a gap between near and middle
        {1.51f, Middle}, {-0.51f, Middle}, {2.49f, Middle}, {-2.49f, Middle},
        {2.5f, Far},     {-2.5f, Far},     {7, Far},
    };
    // From 0.5 by t = 0.2: towards 2 (near), towards 1.5 (middle); far starts from the full
    // size towards -1 by t = 15 × 0.02, whatever the button's own scale.
    const float expected[] = {0.5f + 1.5f * 0.2f, 0.5f + 1.0f * 0.2f, 2 - 3 * 0.3f};
    for (const Row& r : rows) {
        d = r.d;
        Load("Strip");
        Frame(kStep);
        const Vector3 scale = button->transform().localScale();
        EXPECT_NEAR(scale.x, expected[r.zone], 1e-5) << "d = " << r.d;
        EXPECT_NEAR(scale.y, expected[r.zone], 1e-5) << "d = " << r.d;
        EXPECT_EQ(scale.z, 0) << "d = " << r.d;
        ASSERT_EQ(snap->distance.size(), 1u);
        EXPECT_FLOAT_EQ(snap->distance[0], r.d);
    }
}

TEST_F(ScrollRectSnapTest, ScaleUpKeepsOnlyItsLastPass) {
    struct Row {
        int buttons;
        float scale;  // in units of 2 × frame time
    };
    const Row rows[] = {
        {2, -1},  // fewer than three: nothing happens
        {3, 0},   // one pass, k = 2: 2 div 3 = 0
        {4, 1},   // last pass k = 3
        {7, 2},   // last pass k = 6
    };
    for (const Row& r : rows) {
        d = 9;  // far away, irrelevant: no step runs before the call
        Load("Strip");
        snap->btn.assign(static_cast<std::size_t>(r.buttons), Ref<Button>(button));
        button->transform().setLocalScale({-1, -1, 1});
        Frame(0.01);  // a frame with no physics step: the frame time is 0.01 s
        snap->scaleUp(0);
        const float want = r.scale < 0 ? -1 : r.scale * 2 * 0.01f;
        EXPECT_FLOAT_EQ(button->transform().localScale().x, want) << r.buttons << " buttons";
    }
}

}  // namespace
}  // namespace od::test
