/*
 * Checks where ad banners and an ad's close button land on the screen, and which of the scene's
 * buttons a banner would cover. Rects are measured from the bottom left with y up, so a top
 * banner's y is the screen height less its own height. The cover test shares the global
 * AdSimulation with the rest of the process, so its fixture begins a new run when it ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/desktop/AdScreen.h"
#include "backends/desktop/UiScene.h"

namespace od::test {
namespace {

using desktop::BannerRect;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(AdScreen, BannersSitWhereTheNetworksPlaceThemAtTheHeightOfASmartBanner) {
    struct Case {
        const char* where;
        Vector2 screen;
        Rect expected;
    };
    // Worked for 1280x720: Center gives y = (720 - 50) / 2 = 335, and y=100 gives 720 - 100 - 50 =
    // 570. For y=5000 the same sum is negative, so the banner is held at 0.
    const Case cases[] = {
        {"Top", {1280, 720}, {0, 670, 1280, 50}},   // full width, 50 high up to 720
        {"Top", {800, 400}, {0, 368, 800, 32}},     // 32 on short screens
        {"Top", {1920, 1080}, {0, 990, 1920, 90}},  // 90 on tall ones
        {"Bottom", {1280, 720}, {0, 0, 1280, 50}},
        {"BOTTOM", {1280, 720}, {0, 0, 1280, 50}},       // the other network's spelling
        {"TopRight", {1280, 720}, {960, 670, 320, 50}},  // corners are 320 wide
        {"BottomLeft", {1280, 720}, {0, 0, 320, 50}},
        {"Center", {1280, 720}, {0, 335, 1280, 50}},
        {"y=100", {1280, 720}, {0, 570, 1280, 50}},  // pixels below the top edge
        {"y=5000", {1280, 720}, {0, 0, 1280, 50}},   // never off the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(BannerRect(c.where, c.screen), c.expected) << c.where;
}

TEST(AdScreen, TheCloseButtonIsASquareInsideTheTopRightCorner) {
    for (Vector2 screen : {Vector2{1280, 720}, Vector2{320, 200}}) {
        const Rect r = desktop::AdCloseButtonRect(screen);
        EXPECT_EQ(r.width, r.height);
        EXPECT_GT(r.x, screen.x / 2);
        EXPECT_GT(r.y, screen.y / 2);
        EXPECT_LE(r.x + r.width, screen.x);
        EXPECT_LE(r.y + r.height, screen.y);
    }
}

class BannerCover : public UiScene {
protected:
    // The destructor also runs after a failed expectation, when a banner may still be placed.
    ~BannerCover() override { engine::adsim::AdSimulation::Global().BeginRun(); }
};

TEST_F(BannerCover, ButtonsInABannersStripAreNamed) {
    auto& ads = engine::adsim::AdSimulation::Global();
    ads.BeginRun();
    EXPECT_THAT(desktop::ButtonsUnderBanners(world(), ads, kScreen), IsEmpty());
    // Only the address matters: it identifies the banner's owner in the calls below.
    const int key = 0;
    ads.PlaceBanner(&key, {engine::adsim::Network::AdMob, "unit", "Top"});
    EXPECT_THAT(desktop::ButtonsUnderBanners(world(), ads, kScreen), ElementsAre("Pause", "Reset"));
    // Placing again under the same key moves the banner: the top buttons must no longer be named.
    ads.PlaceBanner(&key, {engine::adsim::Network::AdMob, "unit", "Bottom"});
    EXPECT_THAT(desktop::ButtonsUnderBanners(world(), ads, kScreen), ElementsAre("Gas", "Brake"));
    ads.RemoveBanner(&key);
    EXPECT_THAT(desktop::ButtonsUnderBanners(world(), ads, kScreen), IsEmpty());
}

}  // namespace
}  // namespace od::test
