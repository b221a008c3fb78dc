/*
 * Checks where elements land on the screen, how a canvas scales, which button a point hits and how
 * an image limits its fill. The layout tests build a scene of configured elements, load it, then
 * ask the engine for rectangles or hits on a fixed screen. Rectangles start at their lower left
 * corner with y pointing up. Elements under a canvas are sized in canvas units and multiplied by
 * its scale, while those without one are in screen pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "engine/ui/BindingTarget.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Against the 800 × 480 reference this gives a width ratio of 1.6 and a height ratio of 1.5, so a
// mix-up of the two shows in the results.
constexpr Vector2 kScreen{1280, 720};

class Layout : public EngineFixture {
protected:
    Layout() { RegisterUiForTests(); }

    // An element with a RectTransform, configured by `set`.
    template <class Fn>
    SceneObject& Element(SceneSketch& s, std::string name, SceneObject* parent, Fn set) {
        SceneObject& o = s.Object(name, parent);
        set(s.Add<RectTransform>(o));
        // Names must be unique within a test, as a second element of the same name would replace
        // the first one here.
        elements[name] = &o;
        return o;
    }

    std::map<std::string, SceneObject*> elements;
};

TEST_F(Layout, ScreenRectFollowsAnchorsPivotsCanvasScaleAndParents) {
    Scene("S", [this](SceneSketch& s) {
        // Anchors and pivot keep their defaults at the centre: 640 - 50 = 590 and 360 - 25 = 335.
        Element(s, "centred", nullptr, [](RectTransform& r) { r.sizeDelta = {100, 50}; });
        Element(s, "offset", nullptr, [](RectTransform& r) {
            r.sizeDelta = {100, 50};
            r.anchoredPosition = {10, -20};
        });
        Element(s, "stretched", nullptr, [](RectTransform& r) {
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            // With stretched anchors this is added to the parent's size: 1280 - 20 = 1260 and 720
            // - 20 = 700, which leaves a margin of 10 on each side.
            r.sizeDelta = {-20, -20};
        });
        Element(s, "corner", nullptr, [](RectTransform& r) {
            r.anchorMin = r.anchorMax = r.pivot = {0, 0};
            r.anchoredPosition = {5, 5};
            r.sizeDelta = {40, 30};
        });
        SceneObject& box = Element(s, "box", nullptr, [](RectTransform& r) {
            r.pivot = {0, 0};
            r.sizeDelta = {200, 100};
        });
        // The box spans 640 to 840 and 360 to 460. Its upper right corner less this size gives 820
        // and 450.
        Element(s, "inBox", &box, [](RectTransform& r) {
            r.anchorMin = r.anchorMax = r.pivot = {1, 1};
            r.sizeDelta = {20, 10};
        });

        // A canvas scaled by width only: 1280 / 800 = 1.6, so it is 800 × 450 units.
        SceneObject& canvas = s.Object("Canvas");
        s.Add<Canvas>(canvas).matchWidthOrHeight = 0;
        // 100 × 50 units become 160 × 80 pixels, and the upper right corner stays on the screen's:
        // 1280 - 160 = 1120 and 720 - 80 = 640.
        Element(s, "topRight", &canvas, [](RectTransform& r) {
            r.anchorMin = r.anchorMax = r.pivot = {1, 1};
            r.sizeDelta = {100, 50};
        });
        SceneObject& panel = Element(s, "panel", &canvas, [](RectTransform& r) {
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            r.sizeDelta = {0, 0};
        });
        // The side is 100 × 2 × 1.6 = 320 pixels. Centred on 640, 360 it starts 160 lower on both
        // axes, at 480, 200.
        Element(s, "scaled", &panel,
                [](RectTransform& r) {
                    r.sizeDelta = {100, 100};
                })
            .transform()
            .setLocalScale({2, 2, 1});
        elements["plain"] = &s.Object("plain", &panel);  // no RectTransform of its own
    });
    Load("S");

    struct Case {
        const char* element;
        Rect expected;
    };
    const Case cases[] = {
        {"centred", {590, 335, 100, 50}},    // centre anchor and pivot, no canvas
        {"offset", {600, 315, 100, 50}},     // anchoredPosition moves the pivot
        {"stretched", {10, 10, 1260, 700}},  // anchors span the screen, sizeDelta shrinks
        {"corner", {5, 5, 40, 30}},          // lower-left anchor and pivot
        {"box", {640, 360, 200, 100}},       // pivot at its lower left
        {"inBox", {820, 450, 20, 10}},       // anchored to the parent's upper right
        {"topRight", {1120, 640, 160, 80}},  // canvas units × 1.6
        {"panel", {0, 0, 1280, 720}},        // a stretched panel is the canvas
        {"scaled", {480, 200, 320, 320}},    // local scale 2 about the pivot, then × 1.6
        {"plain", {0, 0, 1280, 720}},        // takes its parent's rectangle
    };
    for (const Case& c : cases) {
        const Rect r = engine::ScreenRect(*elements.at(c.element), kScreen);
        // Compared with a tolerance because 1.6 has no exact binary form, so scaled edges may be
        // off by a rounding error.
        EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.element;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.element;
        EXPECT_NEAR(r.width, c.expected.width, 1e-3) << c.element;
        EXPECT_NEAR(r.height, c.expected.height, 1e-3) << c.element;
    }
}

TEST(CanvasScale, BlendsTheWidthAndHeightRatiosInLogSpace) {
    struct Case {
        float match;
        Vector2 screen;
        float expected;
    };
    const Case cases[] = {
        {0, {1280, 720}, 1.6f},                // by width: 1280 / 800
        {1, {1280, 720}, 1.5f},                // by height: 720 / 480
        {0.5f, {1280, 720}, std::sqrt(2.4f)},  // geometric mean of 1.6 and 1.5
        {0.5f, {800, 480}, 1.0f},              // the reference screen
        {0.5f, {0, 0}, 1.0f},                  // no screen yet: unscaled
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        // The tolerance has to stay this tight: the geometric mean of 1.6 and 1.5 is about 1.5492
        // and the plain average 1.55, so a loose one would accept either blend.
        EXPECT_NEAR(engine::CanvasScaleFactor(canvas, c.screen), c.expected, 1e-5)
            << c.match << " on " << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(Layout, HitTestPicksTheTopmostLiveElementUnderThePoint) {
    Button* back = nullptr;
    Button* front = nullptr;
    Button* overlay = nullptr;
    // Covers the left half of the canvas over its full height, x from 0 to 640 on this screen.
    // Both buttons share it, so only the drawing order can decide between them.
    auto full = [](RectTransform& r) {
        r.anchorMin = {0, 0};
        r.anchorMax = {0.5f, 1};
        r.sizeDelta = {0, 0};
    };
    Scene("S", [&](SceneSketch& s) {
        // Earlier in the hierarchy, but its canvas sorts above the other.
        SceneObject& top = s.Object("TopCanvas");
        s.Add<Canvas>(top).sortingOrder = 1;
        // Lies inside the area of the other two buttons, so the point 10, 10 is over all three and
        // the canvas order alone must put this one first.
        SceneObject& o = Element(s, "overlay", &top, [](RectTransform& r) {
            r.anchorMin = r.anchorMax = r.pivot = {0, 0};
            r.sizeDelta = {50, 50};
        });
        overlay = &s.Add<Button>(o);
        SceneObject& canvas = s.Object("Canvas");
        s.Add<Canvas>(canvas);
        back = &s.Add<Button>(Element(s, "back", &canvas, full));
        front = &s.Add<Button>(Element(s, "front", &canvas, full));
    });
    Load("S");
    // Searches the world anew at each call, so the last check sees the change made just before it.
    auto at = [&](Vector2 p) { return engine::TopElementAt<Button>(world(), p, kScreen); };

    EXPECT_EQ(at({300, 300}), front);    // drawn after `back`
    EXPECT_EQ(at({10, 10}), overlay);    // higher canvas
    EXPECT_EQ(at({900, 300}), nullptr);  // right half: nothing there
    // With the front button hidden, the same point has to fall through to the one behind it.
    front->gameObject().SetActive(false);
    EXPECT_EQ(at({300, 300}), back);
}

TEST(ImageFill, FillAmountIsClampedToZeroToOneFromCodeAndFromSceneData) {
    // No fixture does this here, and the lookup on the next line uses its result at once, so the
    // Image class must already be registered.
    RegisterUiForTests();
    const MemberInfo* field = Registry::Global().Find("Image")->FindField("fillAmount");
    ASSERT_NE(field, nullptr);
    struct Case {
        float written;
        float read;
    };
    // NaN has a row of its own because every ordering comparison with it is false, so a clamp
    // built from comparisons can let it through unchanged.
    const Case cases[] = {
        {0.25f, 0.25f},                                   // inside: kept
        {-0.5f, 0.0f},                                    // below: 0
        {1.5f, 1.0f},                                     // above: 1
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},  // not a number: 0
    };
    for (const Case& c : cases) {
        Image byCode;
        byCode.fillAmount = c.written;
        // Exact comparison is fine here, as 0.25, 0 and 1 are all represented exactly in a float.
        EXPECT_EQ(static_cast<float>(byCode.fillAmount), c.read) << c.written;
        Image byScene;
        ASSERT_EQ(field->set(&byScene, Value(c.written)), "");
        EXPECT_EQ(static_cast<float>(byScene.fillAmount), c.read) << c.written;
    }
}

}  // namespace
}  // namespace od::test
