#include <gmock/gmock.h>

#include "frontend/MenuFixture.h"
#include "frontend/SplashController.h"
#include "frontend/StoreLinks.h"
#include "frontend/loading.h"
#include "progress/ProgressKeys.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;

class SplashAndLoadingTest : public MenuFixture {
protected:
    SplashAndLoadingTest() {
        Scene("Splash", [](SceneSketch& s) { s.Add<SplashController>(s.Object("Splash")); });
    }
};

TEST_F(SplashAndLoadingTest, TheSplashLoadsTheMainMenuOnceAfterThreeAndAHalfSeconds) {
    Load("Splash");
    Frame();
    EXPECT_EQ(engine::ScreenState::Global().sleepTimeout(), Screen::NeverSleep);
    // 3.5 s is 224 frames of 1/64 s after the frame the splash started in.
    Frames(223);
    EXPECT_EQ(scene(), "Splash");
    Frame();  // the delayed call is due and asks for the load...
    EXPECT_EQ(scene(), "Splash");
    Frame();  // ...which replaces the scene early in the next frame
    EXPECT_EQ(scene(), "Main Menu");
    Run(5);
    EXPECT_EQ(scene(), "Main Menu");
    EXPECT_EQ(ProgressKeys::ShowRateDialog.Get(), 2);  // one showing: loaded once
}

TEST_F(SplashAndLoadingTest, TheContinueButtonAppearsFourSecondsAfterEachShowing) {
    OpenMenu();
    ASSERT_TRUE(parts.continueButton->activeSelf());  // as the layout has it
    Press([&] { parts.loadingPanel->SetActive(true); });
    EXPECT_FALSE(parts.continueButton->activeSelf());  // hidden at once
    Frames(255);                                       // 4 s = 256 frames from the showing frame
    EXPECT_FALSE(parts.continueButton->activeSelf());
    Frame();
    EXPECT_TRUE(parts.continueButton->activeSelf());

    Press([&] { parts.loadingScreen->taptocontinue(); });
    EXPECT_FALSE(parts.loadingPanel->activeSelf());
    EXPECT_FALSE(parts.continueButton->activeSelf());
    EXPECT_EQ(SoundCount("click"), 0);  // no sound of its own
}

TEST_F(SplashAndLoadingTest, HidingThePanelEarlyStartsTheWaitOverNextTime) {
    OpenMenu();
    Press([&] { parts.loadingPanel->SetActive(true); });
    Run(3);
    Press([&] { parts.loadingPanel->SetActive(false); });
    Press([&] { parts.loadingPanel->SetActive(true); });
    Run(3.5);
    EXPECT_FALSE(parts.continueButton->activeSelf());  // 6.5 s since the first showing
    Run(0.5);
    EXPECT_TRUE(parts.continueButton->activeSelf());
}

TEST_F(SplashAndLoadingTest, AdButtonsOpenTheirPagesAndLeaveThePanel) {
    OpenMenu();
    Press([&] { parts.loadingPanel->SetActive(true); });
    Press([&] { parts.loadingScreen->ad1(); });
    Press([&] { parts.loadingScreen->ad2(); });
    EXPECT_THAT(Urls(), ElementsAre(StoreLinks::storeUrlSiblingA, StoreLinks::storeUrlSiblingB));
    EXPECT_TRUE(parts.loadingPanel->activeSelf());
    EXPECT_FALSE(parts.continueButton->activeSelf());
}

}  // namespace
}  // namespace od::test
