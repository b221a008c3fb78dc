/*
 * Checks that two components stretch a sprite's horizontal scale and position to suit the screen's
 * shape, measured against 800 x 480. The scene builder adds one or the other according to
 * useMultires when the scene loads, so tests set that flag and the screen size first, then load
 * and run a frame to let the component start. The last test calls the static MultiScaleX directly
 * on an object that has no such component.
 */
#include <gtest/gtest.h>

#include "boot/Boot.h"
#include "engine/app/ScreenState.h"
#include "frontend/Multires.h"
#include "frontend/MultiresolutionObject.h"
#include "frontend/ScreenFit.h"
#include "platform/Objects.h"
#include "platform/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// A backdrop sprite at scale x 1 and position x 2, fitted by either component.
class ScreenFitTest : public EngineFixture {
protected:
    ScreenFitTest() {
        RegisterEverything();
        engine::ScreenState::Global().Reset();
        Scene("Fit", [this](SceneSketch& s) {
            SceneObject& o = s.Object("Backdrop");
            // The y and z values differ from one another and from x, so a stretch applied to the
            // wrong axis would show.
            o.transform().setLocalPosition({2, 5, 7});
            o.transform().setLocalScale({1, 3, 4});
            sprite = &s.Add<SpriteRenderer>(o);
            if (useMultires)
                s.Add<Multires>(o);
            else
                s.Add<MultiresolutionObject>(o);
            backdrop = &o;
        });
    }
    // The screen state is global, so a size set here would otherwise reach tests that run later.
    ~ScreenFitTest() override { engine::ScreenState::Global().Reset(); }

    bool useMultires = true;
    SceneObject* backdrop = nullptr;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(ScreenFitTest, StretchesScaleAndPositionByTheAspectAgainstFiveToThree) {
    struct Row {
        int width, height;
        float scaleX, positionX;
        bool exact;  // bit for bit; else within float noise
    };
    // The factor is (width / height) / (5 / 3). For 1280 x 720 that is 16/9 x 3/5 = 16/15, so
    // scale 1 becomes 16/15 and position 2 becomes 32/15.
    const Row rows[] = {
        {1280, 720, 16.0f / 15, 32.0f / 15, true},  // 16:9
        // The authored screen: unchanged, but for the last bit that 480 / 800 in single
        // precision leaves behind (1.0000001).
        {800, 480, 1, 2, false},
        {2400, 1080, 4.0f / 3, 8.0f / 3, true},  // a tall phone, 20:9
    };
    for (bool multires : {true, false}) {
        for (const Row& r : rows) {
            useMultires = multires;
            engine::ScreenState::Global().SetSize(r.width, r.height);
            Load("Fit");
            Frame();
            const std::string row = std::string(multires ? "Multires " : "MultiresolutionObject ") +
                                    std::to_string(r.width) + "x" + std::to_string(r.height);
            // A reference, so the later reads see the transform as it is then. The fitted scale is
            // copied out below for that reason.
            const Transform& t = backdrop->transform();
            if (r.exact) {
                EXPECT_EQ(t.localScale().x, r.scaleX) << row;
                EXPECT_EQ(t.localPosition().x, r.positionX) << row;
            } else {
                EXPECT_FLOAT_EQ(t.localScale().x, r.scaleX) << row;
                EXPECT_FLOAT_EQ(t.localPosition().x, r.positionX) << row;
            }
            EXPECT_EQ(t.localScale().y, 3) << row;
            EXPECT_EQ(t.localScale().z, 4) << row;
            EXPECT_EQ(t.localPosition().y, 5) << row;
            EXPECT_EQ(engine::ScreenState::Global().orientation(),
                      ScreenOrientation::LandscapeLeft);
            // A second stretch would be plain to see: at 1280 x 720 the scale would go from 16/15
            // to 256/225, about 1.14.
            const float fitted = t.localScale().x;
            Frames(3);  // once only: running again would stretch again
            EXPECT_EQ(t.localScale().x, fitted) << row;
        }
    }
}

// The builder never sets render, so finding the sprite there shows that the component looked it up
// on its own object.
TEST_F(ScreenFitTest, StartSetsTheReferenceSizeAndFindsTheSprite) {
    for (bool multires : {true, false}) {
        useMultires = multires;
        Load("Fit");
        Frame();
        if (multires) {
            const auto* fit = backdrop->GetComponent<Multires>();
            EXPECT_EQ(fit->x, 800);
            EXPECT_EQ(fit->y, 480);
            EXPECT_EQ(fit->render.get(), sprite);
        } else {
            const auto* fit = backdrop->GetComponent<MultiresolutionObject>();
            EXPECT_EQ(fit->x, 800);
            EXPECT_EQ(fit->y, 480);
            EXPECT_EQ(fit->render.get(), sprite);
        }
    }
}

// The expected position comes from ScreenFit::StretchX, so this proves that the two agree, not
// what the number is. Unlike the components' own fitting, the call leaves the scale at 1.
TEST_F(ScreenFitTest, MultiScaleXMovesAnyObjectAndLeavesItsScale) {
    engine::ScreenState::Global().SetSize(1280, 720);
    Load("Fit");
    SceneObject* other = CreateObject("Other");
    other->transform().setLocalPosition({2, 1, 1});
    other->transform().setLocalScale({1, 1, 1});
    MultiresolutionObject::MultiScaleX(*other);
    EXPECT_EQ(other->transform().localPosition().x, ScreenFit::StretchX(2, 1280, 720));
    EXPECT_EQ(other->transform().localScale().x, 1);
}

}  // namespace
}  // namespace od::test
