/*
 * Checks FacebookADS in a scene of its own, and the Adtesting panel whose buttons reach it and
 * AdManager. Going through Instance() is not a plain read: it initialises again and starts new
 * interstitial and rewarded loads, plus a banner load when the switch is on, so expected request
 * counts include those of the access. Tests read the static instance instead when they want the
 * manager without side effects. A show call also asks for a load itself, even when it puts nothing
 * on the screen.
 */
#include "ads/FacebookADS.h"

#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/Adtesting.h"
#include "platform/Objects.h"

namespace od::test {
namespace {

using engine::adsim::AdKind;
using engine::adsim::Network;

class FacebookADSTest : public AdsFixture {
protected:
    FacebookADS& LoadFacebook(bool bannerShow) {
        Scene("Facebook", [bannerShow](SceneSketch& s) {
            auto& f = s.Add<FacebookADS>(s.Object("FacebookADS"));
            f.FacebookBannerId = "fb-banner";
            f.FacebookInterstitialId = "fb-interstitial";
            f.FacebookBannerShow = bannerShow;
        });
        Load("Facebook");
        // Read from the static instance, because Instance() would start the loads over and change
        // the counts.
        return *FacebookADS::_instance.get();
    }
    static int Requests(AdKind kind) { return sim().RequestCount(Network::Audience, kind); }
};

TEST_F(FacebookADSTest, EveryAccessStartsTheLoadsOver) {
    for (bool bannerShow : {false, true}) {
        world().Clear();
        FacebookADS::_instance.reset();
        FreshNetworks();
        LoadFacebook(bannerShow);  // created: the first initialize
        for (int i = 0; i < 3; ++i)
            FacebookADS::Instance();
        // One initialisation at creation and three accesses: 1 + 3 = 4 of each kind, with banners
        // joining in when the switch is on.
        EXPECT_EQ(Requests(AdKind::Interstitial), 4) << bannerShow;
        EXPECT_EQ(Requests(AdKind::Rewarded), 4) << bannerShow;
        EXPECT_EQ(Requests(AdKind::Banner), bannerShow ? 4 : 0);
        Seconds(1);
        // Only the last of each is still held: one banner on the screen.
        EXPECT_EQ(sim().banners().size(), bannerShow ? 1u : 0u);
    }
}

TEST_F(FacebookADSTest, TheInterstitialShowWithNothingLoadedStillStartsALoad) {
    FacebookADS& f = LoadFacebook(false);
    f.Facebook_Interstitial_Ads_Show();
    EXPECT_FALSE(sim().covered());
    // One load from the creation and one from the show, which asks for it though nothing was ready
    // to display.
    EXPECT_EQ(Requests(AdKind::Interstitial), 2);
    Seconds(1);
    ASSERT_TRUE(f.isLoaded);
    f.Facebook_Interstitial_Ads_Show();
    EXPECT_TRUE(sim().covered());
    EXPECT_FALSE(f.isLoaded);
}

TEST_F(FacebookADSTest, AFailedLoadLeavesTheLoadedFlag) {
    FacebookADS& f = LoadFacebook(false);
    Seconds(1);
    ASSERT_TRUE(f.isLoaded);
    Ads("audience.interstitial", "nofill");
    // The flag was set by the load made at creation; a failure logs its message and does not touch
    // it.
    f.LoadInterstitial();
    Seconds(1);
    EXPECT_EQ(Count("Interstitial ad failed to load with error: No fill"), 1);
    EXPECT_TRUE(f.isLoaded);
}

TEST_F(FacebookADSTest, TheBannerLoadsWhateverTheSwitchSays) {
    FacebookADS& f = LoadFacebook(false);
    // The switch decides what initialising loads, not this call, which requests a banner with it
    // off.
    f.Facebook_Banner_Ads_Load();
    EXPECT_EQ(f.currentAdViewPosition, audience::AdPosition::CUSTOM);
    Seconds(1);
    ASSERT_EQ(sim().banners().size(), 1u);
    EXPECT_EQ(sim().banners()[0].where, "TOP");  // at the offset first, then at its position
    EXPECT_EQ(Count("[ads] audience banner shown"), 1);
    f.Facebook_distroy_Ads_Banner();
    EXPECT_TRUE(sim().banners().empty());
    f.Facebook_distroy_Ads_Banner();  // with no banner it still logs
    EXPECT_EQ(Count("AdViewTest was destroyed!"), 2);
}

TEST_F(FacebookADSTest, RewardedVideosLoadButAreNeverShown) {
    FacebookADS& f = LoadFacebook(false);
    Seconds(1);
    ASSERT_TRUE(f.isLoadedrewarded);
    f.Facebook_Show_Ads_Rewarded();
    EXPECT_FALSE(sim().covered());
    EXPECT_TRUE(f.isLoadedrewarded);
    EXPECT_EQ(Requests(AdKind::Rewarded), 2);  // the show's reload still happens
}

TEST_F(FacebookADSTest, ASecondManagerRemovesItsOwnObject) {
    FacebookADS& first = LoadFacebook(false);
    // Keeps the first manager alive through the second load, so the newcomer finds one registered
    // and gives way.
    KeepAcrossLoads(first.gameObject());
    Load("Facebook");
    Frame();
    int managers = 0;
    world().Visit(true, [&](SceneObject& o) {
        managers += o.GetComponent<FacebookADS>() != nullptr;
        return true;
    });
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(FacebookADS::_instance.get(), &first);
}

// The test panel: each button makes its one call; with no manager it does nothing.
TEST_F(FacebookADSTest, TheTestPanelsButtonsEachMakeOneCall) {
    Scene("Panel", [](SceneSketch& s) {
        auto& m = s.Add<AdManager>(s.Object("AdManager"));
        using N = AdNetwork;
        for (N n : {N::ADMOBINTERSTITIAL, N::CHARTBOOST, N::ORVELADS, N::ORVELADSREWARDEDVIDEO,
                    N::CHARTBOOSTREWARDEDVIDEO}) {
            // One source per sequence and no skipped first request, so a single press logs its
            // source at once, and the name tells which sequence the button asked for.
            AdSequence seq;
            seq.adSequence = {n};
            seq.skipFirst = false;
            m.adSequences.push_back(seq);
        }
        auto& f = s.Add<FacebookADS>(s.Object("FacebookADS"));
        f.FacebookInterstitialId = "fb-interstitial";
        s.Add<Adtesting>(s.Object("Panel"));
    });
    Load("Panel");
    Adtesting& panel = *FindObjectOfType<Adtesting>();
    // FBINT makes two interstitial requests, one from the access and one from the show, and one
    // rewarded request from the access alone. The banner switch is left at its default here, so
    // BANNERshow's one banner request comes from the button's own call.
    const struct {
        void (Adtesting::*press)();
        const char* logged;                    // the sequence's source, or the manager's line
        int interstitials, rewarded, banners;  // new Audience Network requests
    } cases[] = {
        {&Adtesting::showAdmobInit, "ADMOBINTERSTITIAL", 0, 0, 0},
        {&Adtesting::showorvelInit, "CHARTBOOST", 0, 0, 0},
        {&Adtesting::showorvelReward, "ORVELADS", 0, 0, 0},
        {&Adtesting::showchartboostInit, "ORVELADSREWARDEDVIDEO", 0, 0, 0},
        {&Adtesting::showchartboostreward, "CHARTBOOSTREWARDEDVIDEO", 0, 0, 0},
        // the access re-initialises, then the call itself reloads
        {&Adtesting::FBINT, nullptr, 2, 1, 0},
        {&Adtesting::FBREWADED, nullptr, 1, 2, 0},
        {&Adtesting::BANNERshow, nullptr, 1, 1, 1},
        {&Adtesting::BannerDis, "AdViewTest was destroyed!", 1, 1, 0},
    };
    for (const auto& c : cases) {
        ClearLog();
        // Request counts run on through the table, so a press is measured as a difference, while
        // the log can simply be cleared.
        const int i = Requests(AdKind::Interstitial), r = Requests(AdKind::Rewarded),
                  b = Requests(AdKind::Banner);
        (panel.*c.press)();
        if (c.logged) {
            EXPECT_EQ(Count(c.logged), 1) << c.logged;
        }
        EXPECT_EQ(Requests(AdKind::Interstitial) - i, c.interstitials);
        EXPECT_EQ(Requests(AdKind::Rewarded) - r, c.rewarded);
        EXPECT_EQ(Requests(AdKind::Banner) - b, c.banners);
    }

    world().Clear();  // no managers: every button does nothing
    AdManager::_instance.reset();
    FacebookADS::_instance.reset();
    Scene("Bare", [](SceneSketch& s) { s.Add<Adtesting>(s.Object("Panel")); });
    Load("Bare");
    Adtesting& bare = *FindObjectOfType<Adtesting>();
    // Drops the lines from loading, so that anything logged afterwards comes from a press.
    ClearLog();
    for (const auto& c : cases)
        (bare.*c.press)();
    EXPECT_TRUE(engine::LogSink::Global().lines().empty());
}

}  // namespace
}  // namespace od::test
