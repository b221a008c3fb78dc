/*
 * Drives the AdMob wrapper directly, without a manager, and checks what reaches the simulated
 * network and the log. A request starts a load that takes about half a second of frames; a show
 * then succeeds once and is refused until the close event arrives, which also starts the reload.
 * Failed interstitial loads are asked for again until a counter passes its limit, while a failed
 * banner is left alone. Time moves through Seconds, so a test has to let frames run before it
 * expects a result.
 */
#include "ads/AdMob.h"

#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace od::test {
namespace {

using engine::adsim::AdKind;
using engine::adsim::Network;

// The wrapper on its own, against the simulated AdMob.
class AdMobTest : public AdsFixture {
protected:
    // The scene holds a plain object and no ad manager, so the requests counted come from the
    // wrappers a test uses itself.
    AdMobTest() {
        Scene("Empty", [](SceneSketch& s) { s.Object("Nothing"); });
        Load("Empty");
    }
    int Interstitials() const { return sim().RequestCount(Network::AdMob, AdKind::Interstitial); }
    AdMob admob;
};

TEST_F(AdMobTest, EveryRequestCarriesTheConsentExtra) {
    const struct {
        const char* what;
        std::optional<int> stored;
        const char* npa;
    } cases[] = {
        {"absent: not answered yet, so nothing personalised", std::nullopt, "1"},
        {"0: an older install, personalised as before", 0, "0"},
        {"1: non-personalised ads", 1, "1"},
        {"2: the player chose personalised ads", 2, "0"},
        {"another value is not 1", 7, "0"},
    };
    for (const auto& c : cases) {
        store_ = SettingsStore::CreateInMemory();
        SettingsStore::SetCurrent(store_.get());
        // The absent case leaves the key unset instead of storing 0, because the two differ: unset
        // sends npa 1, while a stored 0 sends npa 0.
        if (c.stored) ProgressKeys::AdmobGdpr.Set(*c.stored);
        // Starts the request list afresh, so the two requests expected below are this case's
        // interstitial and banner.
        FreshNetworks();
        AdMob wrapper;
        wrapper.RequestInterstitial("interstitial-unit");
        wrapper.RequestBanner("banner-unit", admob::AdSize::SmartBanner(), admob::AdPosition::Top);
        ASSERT_EQ(sim().requests().size(), 2u);
        for (const auto& r : sim().requests()) {
            ASSERT_NE(r.extras.size(), 0u) << c.what;
            EXPECT_EQ(r.extras, (std::vector<std::pair<std::string, std::string>>{{"npa", c.npa}}))
                << c.what;
        }
    }
}

TEST_F(AdMobTest, AShownInterstitialIsNotShownAgainBeforeItsClose) {
    admob.RequestInterstitial("unit");
    Seconds(1);
    EXPECT_TRUE(admob.ShowInterstitial());
    EXPECT_FALSE(admob.ShowInterstitial());
    EXPECT_EQ(Count("Interstitial already showed"), 1);
    EXPECT_EQ(Count("[ads] admob interstitial shown"), 1);
}

TEST_F(AdMobTest, ACloseReloadsAndTheNextShowWaitsForTheLoad) {
    admob.RequestInterstitial("unit");
    Seconds(1);
    ASSERT_TRUE(admob.ShowInterstitial());
    Seconds(3.1);  // the viewer closes it after 3 s; the close reaches the next frame
    const auto closing =
        Lines([](const std::string& l) { return l.rfind("HandleInterstitialClos", 0) == 0; });
    EXPECT_EQ(closing, (std::vector<std::string>{"HandleInterstitialClosing event received",
                                                 "HandleInterstitialClosed event received"}));
    EXPECT_EQ(Interstitials(), 2);
    EXPECT_FALSE(admob.interstitialShowed);
    EXPECT_FALSE(admob.ShowInterstitial());
    EXPECT_EQ(Count("Interstitial is not ready yet."), 1);
    Seconds(0.5);
    EXPECT_TRUE(admob.ShowInterstitial());
}

TEST_F(AdMobTest, ALostCloseKeepsTheInterstitialShowingForTheRun) {
    Ads("admob.interstitial", "never-close");
    admob.RequestInterstitial("unit");
    Seconds(1);
    ASSERT_TRUE(admob.ShowInterstitial());
    Seconds(10);
    EXPECT_FALSE(sim().covered());  // gone from the screen
    // Without a close event the showed flag stays set and no reload is asked for, so the first
    // request remains the sole one.
    EXPECT_FALSE(admob.ShowInterstitial());
    EXPECT_EQ(Count("Interstitial already showed"), 1);
    EXPECT_EQ(Interstitials(), 1);
}

// A load fails after about 0.5 s and is asked for again while the counter is at most 20. The 21st
// failure makes no request, so counter and requests both end at 21 after some 10.5 s of the 20.
TEST_F(AdMobTest, TwentyFailuresReloadTheTwentyFirstStops) {
    Ads("admob.interstitial", "nofill");
    admob.RequestInterstitial("unit");
    Seconds(20);
    EXPECT_EQ(admob.interstitialFailedCounter, 21);
    EXPECT_EQ(Interstitials(), 21);  // the first request and twenty reloads
    EXPECT_TRUE(admob.interstitialStopped);
    EXPECT_EQ(Count("HandleInterstitialFailedToLoad event received with message: No fill"), 21);
    EXPECT_EQ(Count("AdFailedToLoadEventArgs"), 21);
    Ads("admob.interstitial", "fill");
    Seconds(2);
    // Filling again does not help, as no request is under way; the stopped wrapper refuses with
    // the same log line as one whose ad is up.
    EXPECT_FALSE(admob.ShowInterstitial());
    EXPECT_EQ(Count("Interstitial already showed"), 1);
}

TEST_F(AdMobTest, TheFailureCountSpansTheRun) {
    Ads("admob.interstitial", "nofill");
    admob.RequestInterstitial("unit");
    Seconds(2.25);  // four failures, the fifth on its way
    // The fifth request was made under nofill, so it still fails at about 2.5 s; its reload is the
    // first to fill and is ready by about 3 s, before the show.
    Ads("admob.interstitial", "fill");
    Seconds(1);
    ASSERT_EQ(admob.interstitialFailedCounter, 5);
    ASSERT_TRUE(admob.ShowInterstitial());
    Ads("admob.interstitial", "nofill");
    Seconds(3.1);  // closed: reloading
    EXPECT_EQ(admob.interstitialFailedCounter, 5);
    Seconds(20);
    EXPECT_EQ(admob.interstitialFailedCounter, 21);  // sixteen more
    EXPECT_TRUE(admob.interstitialStopped);
}

TEST_F(AdMobTest, ABannerShowsItselfOnceLoadedAndAFailedOneIsNotRetried) {
    admob.RequestBanner("banner", admob::AdSize::Banner(), admob::AdPosition::BottomLeft);
    Seconds(1);
    ASSERT_EQ(sim().banners().size(), 1u);
    EXPECT_EQ(sim().banners()[0].where, "BottomLeft");
    EXPECT_EQ(Count("HandleAdLoaded event received."), 1);

    Ads("admob.banner", "nofill");
    AdMob other;
    other.RequestBanner("banner", admob::AdSize::Banner(), admob::AdPosition::Top);
    Seconds(5);
    EXPECT_EQ(Count("HandleFailedToReceiveAd event received with message: No fill"), 1);
    EXPECT_EQ(sim().RequestCount(Network::AdMob, AdKind::Banner), 2);
}

}  // namespace
}  // namespace od::test
