/*
 * Checks that a spinner turns by its curve's value times its speed on every frame, however long
 * the frame is. Each test calls Open first, which builds and loads the scene and sets the spinner
 * pointer; the test then steps frames and reads the yaw back.
 */
#include "world/Rotator.h"

#include <gtest/gtest.h>

#include "boot/Boot.h"
#include "platform/Mathf.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

class RotatorTest : public EngineFixture {
protected:
    RotatorTest() { RegisterEverything(); }

    void Open(AnimationCurve curve, float speed) {
        Scene("coins", [=, this](SceneSketch& s) {
            SceneObject& coin = s.Object("Coin");
            // Tilted about x and z so the upright check has something to correct; the yaw of 10 is
            // the angle the first test measures from.
            coin.transform().setLocalRotation(Quaternion::Euler(30, 10, 20));
            spinner = &s.Add<Rotator>(coin);
            spinner->curve = curve;
            spinner->speed = speed;
        });
        Load("coins");
    }
    float Yaw() const { return spinner->transform().eulerAngles().y; }

    Rotator* spinner = nullptr;
};

TEST_F(RotatorTest, ItTurnsByTheSpeedEveryFrameWhateverTheFrameRate) {
    for (double frame : {1.0 / 64, 1.0 / 32}) {
        SCOPED_TRACE(frame);
        Open(AnimationCurve::Constant(0, 10, 1), 2);
        Frame(frame);
        const Vector3 e = spinner->transform().eulerAngles();
        EXPECT_NEAR(e.x, 0, 1e-3f);  // upright from the first frame
        EXPECT_NEAR(e.z, 0, 1e-3f);
        EXPECT_NEAR(Mathf::DeltaAngle(10, e.y), 2, 1e-3f);
        Frames(9, frame);
        EXPECT_NEAR(Mathf::DeltaAngle(10, Yaw()), 20, 1e-2f);
    }
}

TEST_F(RotatorTest, TheCurveShapesTheRateOverTheTimeSinceTheStart) {
    // This curve's value equals the elapsed seconds, so the expected turn follows directly from
    // the time.
    Open(AnimationCurve::Linear(0, 0, 1, 1), 4);
    Frames(16);  // 0.25 s
    EXPECT_NEAR(spinner->time, 0.25f, 1e-6f);
    const float before = Yaw();
    Frame();
    // At 17/64 s the curve reads 17/64: 4 × that this frame.
    EXPECT_NEAR(Mathf::DeltaAngle(before, Yaw()), 4 * 17 / 64.0f, 1e-3f);
}

}  // namespace
}  // namespace od::test
