/*
 * Runs FBManager in a loaded scene and checks how its loads, shows and banners behave around a
 * check that repeats about once per second of scaled game time. The check starts a new load while
 * the loaded flag is unset, which covers failures, loads still under way and an ad just shown. A
 * show without a loaded ad is handed to the registered AdManager's sequences. Tests that loop over
 * cases clear the world, the registered instance and the networks first, so their counts start
 * from zero.
 */
#include "ads/FBManager.h"

#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace od::test {
namespace {

using engine::adsim::AdKind;
using engine::adsim::Network;

class FBManagerTest : public AdsFixture {
protected:
    // Scene "FB": an FBManager, and the shipped ad manager when asked for.
    FBManager& LoadFB(bool rewarded, bool withAdManager = false) {
        Scene("FB", [rewarded, withAdManager](SceneSketch& s) {
            if (withAdManager) {
                auto& m = s.Add<AdManager>(s.Object("AdManager"));
                m.adSequences = ShippedSequences();
            }
            auto& fb = s.Add<FBManager>(s.Object("FBManager"));
            fb.BannerID = "fb-banner";
            fb.InitID = "fb-interstitial";
            fb.RewardedID = "fb-rewarded";
            fb.isRewardedUsed = rewarded;
        });
        Load("FB");
        return *FBManager::_instance.get();
    }
    static int Requests(AdKind kind) { return sim().RequestCount(Network::Audience, kind); }
};

TEST_F(FBManagerTest, WhatIsNotLoadedIsReloadedAboutEverySecondOfGameTime) {
    // Checks fall at about 1, 2 and 3 s, so 3.5 s hold one initial load and up to three retries: 1
    // + 3 = 4. A 2 s load cannot finish in the 1 s between checks.
    const struct {
        const char* behaviour;
        int requests;  // after 3.5 s
    } cases[] = {
        {"fill", 1},    // loaded once, nothing more to do
        {"nofill", 4},  // the first load and a retry at each of three checks
        {"slow 2", 4},  // each check replaces the load still under way: never loaded
    };
    for (const auto& c : cases) {
        // The old manager goes before the networks restart; left in the world, its checks could
        // keep adding requests to the next case's count.
        world().Clear();
        FBManager::_instance.reset();
        FreshNetworks();
        Ads("audience.interstitial", c.behaviour);
        Ads("audience.rewarded", c.behaviour);
        LoadFB(true);
        Seconds(3.5);
        EXPECT_EQ(Requests(AdKind::Interstitial), c.requests) << c.behaviour;
        EXPECT_EQ(Requests(AdKind::Rewarded), c.requests) << c.behaviour;
    }
}

TEST_F(FBManagerTest, NoReloadWhileTheTimeScaleIsZero) {
    Ads("audience.interstitial", "nofill");
    LoadFB(false);
    Seconds(1.5);
    const int before = Requests(AdKind::Interstitial);
    ASSERT_EQ(before, 2);
    Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_EQ(Requests(AdKind::Interstitial), before);
    Time::SetTimeScale(1);
    // Game time goes from about 1.5 to 2.6 s, which passes the check near 2 s but not the one near
    // 3 s: one extra request.
    Seconds(1.1);
    EXPECT_EQ(Requests(AdKind::Interstitial), before + 1);
    EXPECT_EQ(Requests(AdKind::Rewarded), 0);  // rewarded videos are off
}

TEST_F(FBManagerTest, AfterAShowTheNextCheckStartsANewLoad) {
    FBManager& fb = LoadFB(false);
    Seconds(1);
    ASSERT_TRUE(fb.isLoaded);
    // The show clears the flag at once and makes no request of its own; the reload comes from the
    // next check, after frames run again.
    fb.ShowInterstitial();
    EXPECT_FALSE(fb.isLoaded);
    ASSERT_NE(sim().overlay(), nullptr);
    EXPECT_EQ(sim().overlay()->title(), "audience interstitial");
    Seconds(3);  // the game and its timer stand still while the ad is up
    EXPECT_EQ(Requests(AdKind::Interstitial), 1);
    Seconds(1.1);  // the close is reported, and game time runs again
    EXPECT_EQ(Count("Interstitial ad did close."), 1);
    EXPECT_EQ(Requests(AdKind::Interstitial), 2);
}

TEST_F(FBManagerTest, ShowsFallBackOnTheAdManagersSequences) {
    Ads("audience.interstitial", "nofill");
    Ads("audience.rewarded", "nofill");
    FBManager& fb = LoadFB(true, true);
    AdManager& m = *AdManager::_instance.get();
    // A value neither show would set, so the changes to 0 and 3 prove that the fallback ran.
    m.currentSeqNum = 2;
    Seconds(0.75);
    ClearLog();
    fb.ShowInterstitial();  // sequence 0, whose first request is skipped
    EXPECT_EQ(m.currentSeqNum, 0);
    EXPECT_FALSE(m.adSequences[0].isFirst);
    fb.ShowRewardedVideo();  // sequence 3: Orvel Ads first
    EXPECT_EQ(m.currentSeqNum, 3);
    EXPECT_EQ(Count("ORVELADSREWARDEDVIDEO"), 1);
    EXPECT_EQ(Count("[ads] audience interstitial shown"), 0);
}

TEST_F(FBManagerTest, WithoutRewardedVideosTheRewardedShowDoesNothingAtAll) {
    FBManager& fb = LoadFB(false, true);
    AdManager& m = *AdManager::_instance.get();
    m.currentSeqNum = 2;
    fb.ShowRewardedVideo();
    fb.LoadRewardedVideo();
    Seconds(3);
    EXPECT_EQ(m.currentSeqNum, 2);
    EXPECT_EQ(Requests(AdKind::Rewarded), 0);
}

TEST_F(FBManagerTest, ALostCloseIsNoticedWhenTheAdScreenGoesAway) {
    // The two outcomes exclude each other: a close sets didClose and logs the close, while an ad
    // screen that goes away without one logs its destruction and the resume line.
    const struct {
        const char* viewer;
        bool closed;
    } cases[] = {{"watch", true}, {"never-close", false}};
    for (const auto& c : cases) {
        world().Clear();
        FBManager::_instance.reset();
        FreshNetworks();
        Ads("audience.interstitial", c.viewer);
        FBManager& fb = LoadFB(false);
        Seconds(0.75);
        ClearLog();
        fb.ShowInterstitial();
        // The ad is up for about 3 s; the remaining quarter second gives the frames that deliver
        // its reports.
        Seconds(3.25);
        EXPECT_EQ(Count("Interstitial ad did close."), c.closed ? 1 : 0) << c.viewer;
        EXPECT_EQ(fb.didClose, c.closed) << c.viewer;
        EXPECT_EQ(Count("Interstitial activity destroyed without being closed first."),
                  c.closed ? 0 : 1)
            << c.viewer;
        EXPECT_EQ(Count("Game should resume."), c.closed ? 0 : 1) << c.viewer;
    }
}

TEST_F(FBManagerTest, BannersReplaceEachOtherAndHidingLogsEvenWithoutOne) {
    FBManager& fb = LoadFB(false);
    fb.HideBanner();
    EXPECT_EQ(Count("AdViewTest was destroyed!"), 1);
    fb.ShowBanner(audience::AdPosition::BOTTOM);
    Seconds(1);
    fb.ShowBanner(audience::AdPosition::TOP);  // the first one is released first
    Seconds(1);
    ASSERT_EQ(sim().banners().size(), 1u);
    EXPECT_EQ(sim().banners()[0].where, "TOP");
    EXPECT_EQ(Requests(AdKind::Banner), 2);
    fb.HideBanner();
    EXPECT_TRUE(sim().banners().empty());
    // Two lines from the two HideBanner calls; the replacement inside ShowBanner releases the old
    // banner without logging this one.
    EXPECT_EQ(Count("AdViewTest was destroyed!"), 2);
}

TEST_F(FBManagerTest, ASecondManagerWorksOnItsOwn) {
    Scene("Two", [](SceneSketch& s) {
        s.Add<FBManager>(s.Object("First")).InitID = "first";
        s.Add<FBManager>(s.Object("Second")).InitID = "second";
    });
    Load("Two");
    Frame();
    // The one that started last is registered; both stay and load.
    EXPECT_EQ(FBManager::_instance->gameObject().name(), "Second");
    EXPECT_EQ(Requests(AdKind::Interstitial), 2);
    EXPECT_FALSE(world().roots().empty());
    // Counts the components in the world, because the static instance alone cannot show whether
    // the first manager survived.
    int managers = 0;
    world().Visit(true, [&](SceneObject& o) {
        managers += o.GetComponent<FBManager>() != nullptr;
        return true;
    });
    EXPECT_EQ(managers, 2);
}

}  // namespace
}  // namespace od::test
