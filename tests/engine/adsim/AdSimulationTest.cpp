/*
 * Drives the shared ad simulation by hand to check what loads, shows and rewards report, and when.
 * Advance lets real time pass, which can take an ad off the screen, while Deliver also runs the
 * reports that have come due. BeginRun drops ads on screen, requests and pending reports, but
 * behaviours set through Apply outlive it. Results are read from event subscriptions, the overlay
 * and the "[ads]" log lines.
 */
#include "engine/adsim/AdSimulation.h"

#include <gtest/gtest.h>

#include "engine/adsim/SimAdMob.h"
#include "engine/adsim/SimChartboost.h"
#include "engine/adsim/SimOrvelAds.h"
#include "engine/core/LogSink.h"

namespace od::engine::adsim {
namespace {

// The simulation on its own: the test plays the backend, moving real time and delivering.
class AdSimulationTest : public ::testing::Test {
protected:
    // The simulation and the log are global, so leftovers of an earlier test are cleared here.
    // Behaviours need their own reset because BeginRun keeps them.
    AdSimulationTest() {
        sim.ResetBehaviours();
        sim.BeginRun();
        LogSink::Global().Clear();
    }
    ~AdSimulationTest() override {
        sim.ResetBehaviours();
        sim.BeginRun();
    }
    void Set(const char* target, const char* behaviour) {
        ASSERT_EQ(sim.Apply(target, behaviour), "");
    }
    // Delivers every `step` s of real time up to `until`, as frames would.
    void RunUntil(double until, double step = 0.125) {
        // The first delivery comes one step after now(): from 0 to 0.5 they fall at 0.125, 0.25,
        // 0.375 and 0.5. The 1e-9 keeps the last one when a step does not add up exactly.
        for (double t = sim.now() + step; t <= until + 1e-9; t += step)
            sim.Deliver(t);
    }
    static std::vector<std::string> AdLines() {
        std::vector<std::string> out;
        for (const auto& l : LogSink::Global().lines())
            if (l.rfind("[ads] ", 0) == 0) out.push_back(l);
        return out;
    }
    // Counts on the usual 0.5 s delay, so a test that has set "nofill" or a longer "slow" for this
    // ad cannot use it.
    std::unique_ptr<admob::InterstitialAd> LoadedInterstitial() {
        auto ad = sim.admob().CreateInterstitialAd("unit");
        ad->LoadAd({});
        RunUntil(sim.now() + 0.5);
        EXPECT_TRUE(ad->IsLoaded());
        return ad;
    }

    AdSimulation& sim = AdSimulation::Global();
};

TEST_F(AdSimulationTest, LoadsEndAfterTheirDelayAtADelivery) {
    const struct {
        const char* behaviour;
        double endsAt;  // s of real time after the request
        bool loads;
        const char* line;
    } cases[] = {
        {"fill", 0.5, true, "[ads] admob interstitial loaded"},  // the usual delay
        {"nofill", 0.5, false, "[ads] admob interstitial nofill"},
        {"slow 2", 2.0, true, "[ads] admob interstitial loaded"},
    };
    for (const auto& c : cases) {
        sim.BeginRun();
        LogSink::Global().Clear();
        Set("admob.interstitial", c.behaviour);
        auto ad = sim.admob().CreateInterstitialAd("unit");
        std::vector<std::string> events;
        ad->loaded.Subscribe([&] { events.push_back("loaded"); });
        ad->failedToLoad.Subscribe(
            [&](const admob::AdFailedToLoadEventArgs& e) { events.push_back(e.Message); });
        ad->LoadAd({});
        sim.Advance(c.endsAt + 1);  // time alone delivers nothing
        EXPECT_TRUE(events.empty()) << c.behaviour;
        // The new run puts the clock back to 0 and drops the first request, so one event is
        // expected though LoadAd was called twice. The subscriptions belong to the ad and carry
        // over.
        sim.BeginRun();  // again, now delivered frame by frame
        ad->LoadAd({});
        // For "fill" the last delivery here is at 0.375 s, still too early; the next one, at 0.5
        // s, must bring the report.
        RunUntil(c.endsAt - 0.125);
        EXPECT_TRUE(events.empty()) << c.behaviour;
        RunUntil(c.endsAt);
        ASSERT_EQ(events.size(), 1u) << c.behaviour;
        EXPECT_EQ(events[0], c.loads ? "loaded" : "No fill");
        EXPECT_EQ(ad->IsLoaded(), c.loads);
        EXPECT_EQ(AdLines(), std::vector<std::string>{c.line});
    }
}

TEST_F(AdSimulationTest, AReleasedAdReportsNothing) {
    auto ad = sim.admob().CreateInterstitialAd("unit");
    bool loaded = false;
    ad->loaded.Subscribe([&] { loaded = true; });
    ad->LoadAd({});
    ad->Destroy();
    RunUntil(1);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(AdLines().empty());
    ad.reset();  // and a freed one neither
    // This ad is freed while its load is still pending. The load falls due at 1.5 s, inside the
    // run to 2 s, and must neither log nor touch the freed ad.
    auto other = sim.admob().CreateInterstitialAd("unit");
    other->LoadAd({});
    other.reset();
    RunUntil(2);
    EXPECT_TRUE(AdLines().empty());
}

TEST_F(AdSimulationTest, AShownInterstitialCoversTheScreenUntilTheViewerClosesIt) {
    const struct {
        const char* viewer;
        double closesAfter;  // s on the screen
        bool reported;       // the network reports the close
        const char* line;
    } cases[] = {
        {"watch", 3, true, "[ads] admob interstitial closed"},
        {"skip", 1, true, "[ads] admob interstitial closed"},
        // the viewer closes it, the close report is lost
        {"never-close", 3, false, "[ads] admob interstitial close-lost"},
    };
    for (const auto& c : cases) {
        sim.BeginRun();
        Set("admob.interstitial", c.viewer);
        auto ad = LoadedInterstitial();
        int closes = 0;
        ad->closed.Subscribe([&] { ++closes; });
        LogSink::Global().Clear();
        const double shownAt = sim.now();
        ad->Show();
        ASSERT_NE(sim.overlay(), nullptr);
        EXPECT_EQ(sim.overlay()->title(), "admob interstitial");
        EXPECT_FALSE(ad->IsLoaded());  // shown once only
        // Suspended: time passes without deliveries, as while the game is covered.
        for (double t = shownAt; t < shownAt + c.closesAfter - 0.01; t += 0.125) {
            // The loop ends 0.01 s short of the closing time, so the last look at a 3 s ad is at
            // 2.875 s and at a skipped one at 0.875 s, both still covered.
            sim.Advance(t);
            EXPECT_TRUE(sim.covered()) << c.viewer << " at " << t - shownAt;
        }
        sim.Advance(shownAt + c.closesAfter);
        EXPECT_FALSE(sim.covered()) << c.viewer;
        EXPECT_EQ(closes, 0);  // the report waits for the game's next frame
        sim.Deliver(shownAt + c.closesAfter + 0.125);
        EXPECT_EQ(closes, c.reported ? 1 : 0) << c.viewer;
        const std::vector<std::string> lines{"[ads] admob interstitial shown", c.line};
        EXPECT_EQ(AdLines(), lines) << c.viewer;
    }
}

TEST_F(AdSimulationTest, RewardedVideosReportHowTheyEnded) {
    const struct {
        const char* viewer;
        bool backAfterTwoSeconds;
        std::vector<std::string> chartboost;  // completions seen, with the reported amount
        std::vector<orvel::ShowResult> orvel;
    } cases[] = {
        {"watch", false, {"Default 25"}, {orvel::ShowResult::Finished}},
        {"skip", false, {}, {orvel::ShowResult::Skipped}},
        {"never-close", false, {}, {}},  // the end of the video is never reported
        {"watch", true, {}, {orvel::ShowResult::Skipped}},  // the back key cuts it short
    };
    for (const auto& c : cases) {
        sim.BeginRun();
        Set("chartboost.rewarded", c.viewer);
        Set("orvel.rewarded", c.viewer);
        auto& chartboost = sim.chartboost();
        chartboost.SetRewardAmount(25);
        std::vector<std::string> completions;
        chartboost.SubscribeRewardedVideoCompleted([&](std::string_view where, int reward) {
            completions.push_back(std::string(where) + " " + std::to_string(reward));
        });
        // BeginRun forgets the initialisation, so each case repeats it. Chartboost is also asked
        // to cache its placement, while Orvel gets ready from Initialize alone.
        chartboost.Initialize("app", "signature");
        chartboost.CacheRewardedVideo("Default");
        auto& orvel = sim.orvel();
        orvel.Initialize("game", false);
        RunUntil(0.5);
        ASSERT_TRUE(chartboost.HasRewardedVideo("Default"));
        ASSERT_TRUE(orvel.IsReady("rewardedVideo"));

        std::vector<orvel::ShowResult> results;
        chartboost.ShowRewardedVideo("Default");
        orvel.Show("rewardedVideo", {[&](orvel::ShowResult r) { results.push_back(r); }});
        EXPECT_EQ(sim.overlay()->title(), "chartboost rewarded");  // the second waits behind
        if (c.backAfterTwoSeconds) {
            // The first video went up at 0.5 s, so this is 2 s into it. Back uncovers the second
            // one at once, and 4.5 s is again 2 s into that.
            sim.Advance(2.5);
            sim.PressBack();
            EXPECT_EQ(sim.overlay()->title(), "orvel rewarded");
            sim.Advance(4.5);
            sim.PressBack();
        }
        // The videos run one after the other, so the 11 s since the show must hold both of them
        // and the delivery of their reports.
        RunUntil(11.5);
        EXPECT_FALSE(sim.covered());
        EXPECT_EQ(completions, c.chartboost) << c.viewer;
        EXPECT_EQ(results, c.orvel) << c.viewer;
        // Both placements are ready again for the next show.
        RunUntil(12.5);
        // No cache or initialise call follows the show, so both networks must have refilled by
        // themselves.
        EXPECT_TRUE(chartboost.HasRewardedVideo("Default")) << c.viewer;
        EXPECT_TRUE(orvel.IsReady("rewardedVideo")) << c.viewer;
    }
}

TEST_F(AdSimulationTest, ReportsPostedWhileDeliveringWaitForTheNextDelivery) {
    std::vector<std::string> order;
    // The inner report is due at once as well, yet a delivery runs just what was queued when it
    // began. Otherwise a report that posts itself again with no delay could keep one delivery
    // going forever.
    sim.Post(0, sim.runToken(), [&] {
        order.push_back("first");
        sim.Post(0, sim.runToken(), [&] { order.push_back("posted by first"); });
    });
    sim.Post(0, sim.runToken(), [&] { order.push_back("second"); });
    sim.Deliver(0);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    // The clock has not moved since the last delivery, so it is the new delivery, not passing
    // time, that brings the inner report.
    sim.Deliver(0);
    EXPECT_EQ(order.back(), "posted by first");
}

TEST_F(AdSimulationTest, ANewRunForgetsEverything) {
    auto ad = LoadedInterstitial();
    ad->Show();
    sim.chartboost().Initialize("app", "signature");
    // This report carries the old run's token and would fall due at 5 s. Running to 10 s at the
    // end fails the test if BeginRun left it queued.
    sim.Post(5, sim.runToken(), [] { ADD_FAILURE() << "a report of the last run"; });
    Set("admob.interstitial", "nofill");
    sim.BeginRun();
    EXPECT_FALSE(sim.covered());
    EXPECT_FALSE(sim.chartboost().isInitialized());
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(sim.behaviour(Network::AdMob, AdKind::Interstitial).load,
              AdBehaviour::Load::NoFill);  // behaviours are the run's settings, they stay
    RunUntil(10);
}

}  // namespace
}  // namespace od::engine::adsim
