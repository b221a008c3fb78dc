#include "world/NitroTouchControls.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "WorldFixture.h"
#include "engine/core/LogSink.h"
#include "platform/Image.h"

namespace od::test {
namespace {

using Control = TouchControls::Control;

// The car with the game's driving controls: the nitro button (also the package's nitro button,
// so hiding it takes the nitro out of the player's hands) and the gauge, and the chase camera.
class NitroTouchControlsTest : public WorldFixture {
protected:
    void Open(int mode, bool withCamera = true) {
        ProgressKeys::modeSelect.Set(mode);
        Build([this, withCamera](SceneSketch& s) {
            if (withCamera) camera = &s.Add<VehicleCamera>(s.Object("Main Camera"));
            SceneObject& hud = s.Object("Controls");
            controls = &s.Add<NitroTouchControls>(hud);
            button = &s.Object("NitroButton", &hud);
            gauge = &s.Add<Image>(s.Object("Gauge", &hud));
            controls->ns_btn = button;
            controls->nitroButton = button;
            controls->ns_slider = gauge;
        });
    }
    static void Hold(bool held) { TouchControls::HoldFromScript(Control::Nitro, held); }
    // A pickup as the course triggers report it; the controls take it in the next frame.
    void Pickup() {
        checkp::ns_pick = true;
        Frame();
    }
    static int NitroLogs() {
        const auto& lines = engine::LogSink::Global().lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "nos activate"));
    }

    NitroTouchControls* controls = nullptr;
    VehicleCamera* camera = nullptr;
    SceneObject* button = nullptr;
    Image* gauge = nullptr;
};

TEST_F(NitroTouchControlsTest, InLevelModeTheButtonWaitsForAPickup) {
    Open(1);
    EXPECT_FALSE(button->activeSelf());
    Hold(true);
    Run(0.5);
    EXPECT_FALSE(TouchControls::nos);  // a hidden button cannot be held
    EXPECT_EQ(static_cast<float>(gauge->fillAmount), 0);
    EXPECT_EQ(car.controller->boostInput, 1);
    Pickup();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(checkp::ns_pick);
    EXPECT_EQ(controls->nos_slider, 1);
}

TEST_F(NitroTouchControlsTest, APickupFillsTheGaugeWhateverWasLeft) {
    Open(1);
    controls->nos_slider = 0.4f;
    Pickup();
    EXPECT_EQ(controls->nos_slider, 1);
    Frame();
    EXPECT_EQ(static_cast<float>(gauge->fillAmount), 1);
}

TEST_F(NitroTouchControlsTest, AFullGaugeHeldInLevelModeLastsThreeSeconds) {
    Open(1);
    Pickup();
    Hold(true);
    Run(2.95);
    EXPECT_TRUE(TouchControls::nos);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(car.controller->throttleInput, 1);
    EXPECT_EQ(car.controller->boostInput, 1.6f);
    EXPECT_TRUE(car.nitroEffect->activeSelf());
    EXPECT_GT(NitroLogs(), 180);  // once per boosting frame
    Run(0.1);
    EXPECT_LT(controls->nos_slider, 0.01f);
    EXPECT_FALSE(button->activeSelf());  // hidden though never released
    EXPECT_FALSE(TouchControls::nos);
    Frame();
    EXPECT_EQ(car.controller->boostInput, 1);
    EXPECT_FALSE(car.nitroEffect->activeSelf());
}

TEST_F(NitroTouchControlsTest, ReleasedHalfwayTheGaugeKeepsWhatIsLeft) {
    Open(1);
    Pickup();
    Hold(true);
    Run(1.5);
    Hold(false);
    Run(0.5);
    EXPECT_FALSE(TouchControls::nos);
    EXPECT_NEAR(controls->nos_slider, 0.5f, 0.01f);
    EXPECT_TRUE(button->activeSelf());
    Hold(true);
    Run(0.75);
    EXPECT_NEAR(controls->nos_slider, 0.25f, 0.01f);
}

TEST_F(NitroTouchControlsTest, InFreeModeTheBoostHasNoLimit) {
    Open(2);
    EXPECT_TRUE(button->activeSelf());
    Hold(true);
    Run(5);
    EXPECT_TRUE(TouchControls::nos);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(controls->nos_slider, 0);
    EXPECT_EQ(car.controller->throttleInput, 1);
    EXPECT_EQ(car.controller->boostInput, 1.6f);
    EXPECT_EQ(NitroLogs(), 0);  // an empty gauge has nothing to drain
}

TEST_F(NitroTouchControlsTest, TheChaseCameraPullsBackToTenAndComesBackToSixAndAHalf) {
    Open(2);
    ASSERT_EQ(camera->thirdPersonDistance, 6.5f);
    Hold(true);
    Frames(35);
    EXPECT_NEAR(camera->thirdPersonDistance, 6.5f + 35 * 0.05f, 1e-3f);
    Frames(100);
    EXPECT_GE(camera->thirdPersonDistance, 10);
    EXPECT_LT(camera->thirdPersonDistance, 10.05f + 1e-3f);
    Hold(false);
    Frames(20);
    EXPECT_NEAR(camera->thirdPersonDistance, 10 - 20 * 0.05f, 0.06f);
    Frames(100);
    EXPECT_LE(camera->thirdPersonDistance, 6.5f);
    EXPECT_GT(camera->thirdPersonDistance, 6.45f - 1e-3f);
}

TEST_F(NitroTouchControlsTest, AHeldButtonPushesEveryStepWhileTheCarCannotBeControlled) {
    Open(2);
    car.controller->canControl = false;
    controls->nos_slider = 0.5f;
    Hold(true);
    Frame(0.02);  // the press is read after this frame's step
    const float before = ForwardSpeed();
    Frames(10, 0.02);
    // 100 N·s on every one of the 10 steps, on 1000 kg.
    EXPECT_NEAR(ForwardSpeed() - before, 10 * 100 / kMass, 0.01f);
    EXPECT_EQ(controls->nos_slider, 0.5f);
    EXPECT_EQ(camera->thirdPersonDistance, 6.5f);
    EXPECT_FALSE(car.nitroEffect->activeSelf());
}

TEST_F(NitroTouchControlsTest, WithoutAChaseCameraTheFrameStepIsLeftOut) {
    Open(2, false);
    checkp::ns_pick = true;
    Hold(true);
    Frames(10, 0.02);
    EXPECT_TRUE(checkp::ns_pick);  // taken in by no one
    EXPECT_EQ(controls->nos_slider, 0);
    EXPECT_FALSE(car.nitroEffect->activeSelf());
    EXPECT_GT(ForwardSpeed(), 0.5f);  // the step's impulse needs no camera
}

}  // namespace
}  // namespace od::test
