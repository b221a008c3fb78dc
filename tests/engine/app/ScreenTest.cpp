/*
 * Checks that an orientation which turns the screen swaps its width and height from the next frame
 * on, while a size set by the backend shows at once. The static Screen calls work on one global
 * ScreenState, so the fixture resets it before and after each test, and EngineFixture supplies the
 * frames that let a turn take effect.
 */
#include <gtest/gtest.h>

#include "engine/app/ScreenState.h"
#include "platform/Screen.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

using engine::ScreenState;

// The screen counts frames on the running engine's clock.
class ScreenFrames : public EngineFixture {
protected:
    ScreenFrames() {
        ScreenState::Global().Reset();
        NextFrame();
    }
    ~ScreenFrames() override { ScreenState::Global().Reset(); }
    void NextFrame() { Frame(); }
    static std::pair<int, int> Size() { return {Screen::width(), Screen::height()}; }
};

TEST_F(ScreenFrames, AnOrientationThatTurnsTheScreenShowsItsSizeFromTheNextFrame) {
    using P = std::pair<int, int>;
    EXPECT_EQ(Size(), P(1280, 720));
    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);  // recorded at once
    EXPECT_EQ(Size(), P(1280, 720));                                // size unchanged this frame
    NextFrame();
    EXPECT_EQ(Size(), P(720, 1280));
    NextFrame();
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);  // same shape: no change
    NextFrame();
    EXPECT_EQ(Size(), P(720, 1280));
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Size(), P(720, 1280));
    NextFrame();
    EXPECT_EQ(Size(), P(1280, 720));
}

TEST_F(ScreenFrames, LandscapeOnALandscapeScreenAndATurnUndoneInTheSameFrameChangeNothing) {
    using P = std::pair<int, int>;
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    NextFrame();
    EXPECT_EQ(Size(), P(1280, 720));
    Screen::SetOrientation(ScreenOrientation::Portrait);
    // Just the last orientation set before the frame counts: back in landscape, the size stays
    // 1280 by 720 and no turn is left over from the portrait request.
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    NextFrame();
    EXPECT_EQ(Size(), P(1280, 720));
}

TEST_F(ScreenFrames, TheBackendSetsTheSizeAndTheSleepTimeOutIsKept) {
    ScreenState::Global().SetSize(800, 480);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 480);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::SystemSetting);
    // NeverSleep is the value -1 and keeps the display on; a time-out of 30 is stored too but lets
    // the display go off again.
    Screen::SetSleepTimeout(Screen::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
    EXPECT_TRUE(ScreenState::Global().keepsDisplayOn());
    Screen::SetSleepTimeout(30);
    EXPECT_FALSE(ScreenState::Global().keepsDisplayOn());
}

}  // namespace
}  // namespace od::test
