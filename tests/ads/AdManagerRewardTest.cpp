/*
 * Checks what a rewarded view adds to the stored total: 100 for a completed view, nothing for one
 * skipped, unreported or never started. The tests load a manager through the fixture, drive it
 * with simulated networks and simulated seconds, then read the total straight from the settings
 * entries. Rewarded must come before View, because the first request only sets the network up. The
 * loops over whole views call Fresh before each case, so that no manager, network, total or log
 * line carries over.
 */
#include <gtest/gtest.h>

#include <optional>

#include "AdsFixture.h"
#include "ads/AdManager.h"

namespace od::test {
namespace {

using N = AdNetwork;

// A manager whose one sequence is a rewarded source with no fail-over. The first request
// sets the lazy network up and falls over; the second, once the network has loaded, shows.
class AdManagerReward : public AdsFixture {
protected:
    AdManager& Rewarded(N source) {
        AdManager& m = LoadManager([source](AdManager& a) {
            AdSequence s;
            s.adSequence = {source};
            // With skipFirst on, the first request would be dropped before it reached the network,
            // and the next one would only set it up.
            s.skipFirst = false;
            a.adSequences = {s};
        });
        m.ShowSequence(0);
        Seconds(1);
        return m;
    }
    // Shows the video and lets the viewer finish with it.
    void View(AdManager& m) {
        m.ShowSequence(0);
        EXPECT_TRUE(sim().covered());
        // Even with "never-close" the screen must be free again after 6 s: that case loses the
        // report, not the end of the ad.
        Seconds(6);
        EXPECT_FALSE(sim().covered());
    }
    // Empty means that the key was never written, which a default of 0 would hide.
    static std::optional<int> Total() {
        for (const auto& e : SettingsStore::Current().Entries())
            if (e.key == ProgressKeys::TotalEarning.name) return std::get<int>(e.value);
        return std::nullopt;
    }
    void Fresh() {
        world().Clear();
        AdManager::_instance.reset();
        FreshNetworks();
        store_ = SettingsStore::CreateInMemory();
        // The current store is set through a raw pointer, so it must be pointed at the new store
        // after each replacement.
        SettingsStore::SetCurrent(store_.get());
        ClearLog();
    }
};

TEST_F(AdManagerReward, ACompletedViewPaysOnceAnIncompleteOneNothing) {
    const struct {
        const char* what;
        N source;
        const char* viewer;
        std::optional<int> before;
        std::optional<int> after;
        const char* logged;  // the result handler's line, if any
    } cases[] = {
        {"Orvel Ads watched, no total yet", N::ORVELADSREWARDEDVIDEO, "watch", std::nullopt, 100,
         "Ad Finished. Rewarding player..."},
        {"Orvel Ads watched onto 250", N::ORVELADSREWARDEDVIDEO, "watch", 250, 350,
         "Ad Finished. Rewarding player..."},
        {"Orvel Ads skipped", N::ORVELADSREWARDEDVIDEO, "skip", 250, 250,
         "Ad skipped. Son, I am dissapointed in you"},
        {"Orvel Ads close lost: no result at all", N::ORVELADSREWARDEDVIDEO, "never-close", 250,
         250, nullptr},
        {"Chartboost watched, no total yet", N::CHARTBOOSTREWARDEDVIDEO, "watch", std::nullopt, 100,
         nullptr},
        {"Chartboost watched onto 250", N::CHARTBOOSTREWARDEDVIDEO, "watch", 250, 350, nullptr},
        {"Chartboost skipped", N::CHARTBOOSTREWARDEDVIDEO, "skip", 250, 250, nullptr},
        {"Chartboost close lost", N::CHARTBOOSTREWARDEDVIDEO, "never-close", std::nullopt,
         std::nullopt, nullptr},
        {"a plain Orvel Ads video never pays", N::ORVELADS, "watch", std::nullopt, std::nullopt,
         nullptr},
    };
    for (const auto& c : cases) {
        Fresh();
        Ads("orvel.rewarded", c.viewer);
        Ads("orvel.interstitial", c.viewer);
        Ads("chartboost.rewarded", c.viewer);
        if (c.before) ProgressKeys::TotalEarning.Set(*c.before);
        AdManager& m = Rewarded(c.source);
        View(m);
        EXPECT_EQ(Total(), c.after) << c.what;
        // Both lines are counted in each case, so a skip also proves that the paying line is
        // absent. The null check comes first because a std::string cannot be built from a null
        // pointer.
        for (const char* line :
             {"Ad Finished. Rewarding player...", "Ad skipped. Son, I am dissapointed in you"})
            EXPECT_EQ(Count(line), c.logged && std::string(c.logged) == line ? 1 : 0)
                << c.what << ": " << line;
    }
}

TEST_F(AdManagerReward, ChartboostPaysTheFixedRewardWhateverAmountItReports) {
    // Zero and the negative amount would leave or lower the total if the report were used; 100
    // each time shows that it is ignored.
    for (int amount : {0, 1, 10, 250, -5}) {
        Fresh();
        sim().chartboost().SetRewardAmount(amount);
        AdManager& m = Rewarded(N::CHARTBOOSTREWARDEDVIDEO);
        View(m);
        EXPECT_EQ(Total(), 100) << "amount " << amount;
    }
}

TEST_F(AdManagerReward, RepeatedReportsOfOneViewPayOnce) {
    // The networks report the end of the same view twice more, after the close.
    AdManager& m = Rewarded(N::CHARTBOOSTREWARDEDVIDEO);
    View(m);
    sim().chartboost().ReportRewardedVideoCompleted("Default", 10);
    sim().chartboost().ReportRewardedVideoCompleted("Default", 10);
    Seconds(0.5);
    EXPECT_EQ(Total(), 100);

    // Starts from an empty total again; otherwise the second network's 100 would read as 200.
    Fresh();
    AdManager& orvel = Rewarded(N::ORVELADSREWARDEDVIDEO);
    View(orvel);
    sim().orvel().ReportAgain();
    sim().orvel().ReportAgain();
    Seconds(0.5);
    EXPECT_EQ(Total(), 100);
    EXPECT_EQ(Count("Ad Finished. Rewarding player..."), 1);

    // A second view pays again.
    Seconds(1);
    // The guard covers one view, not the whole run: 100 + 100 = 200.
    View(orvel);
    EXPECT_EQ(Total(), 200);
}

TEST_F(AdManagerReward, AChartboostCompletionWithoutAViewPaysNothing) {
    LoadManager();
    sim().chartboost().ReportRewardedVideoCompleted("Default", 10);
    Seconds(0.5);
    EXPECT_EQ(Total(), std::nullopt);
}

TEST_F(AdManagerReward, ChartboostPaysOnlyWhileTheManagerIsActive) {
    AdManager& m = Rewarded(N::CHARTBOOSTREWARDEDVIDEO);
    m.ShowSequence(0);
    m.gameObject().SetActive(false);  // unsubscribed from the completion event
    Seconds(6);
    EXPECT_EQ(Total(), std::nullopt);
    // The network did report the completed view, so the missing payment comes from the manager not
    // listening.
    EXPECT_EQ(Count("[ads] chartboost rewarded completed"), 1);
}

TEST_F(AdManagerReward, OrvelResultsOtherThanFinishedPayNothing) {
    AdManager& m = LoadManager();
    const struct {
        orvel::ShowResult result;
        const char* logged;
    } cases[] = {
        {orvel::ShowResult::Failed, "I swear this has never happened to me before"},
        {orvel::ShowResult::Skipped, "Ad skipped. Son, I am dissapointed in you"},
        {static_cast<orvel::ShowResult>(5), nullptr},  // a value the network does not list
    };
    for (const auto& c : cases) {
        ClearLog();
        m.AdCallbackhandler(c.result);
        // The whole log is counted, not just the expected line: the unlisted value 5 must log
        // nothing at all.
        EXPECT_EQ(engine::LogSink::Global().lines().size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_EQ(Count(c.logged), 1);
        }
    }
    EXPECT_EQ(Total(), std::nullopt);
}

TEST_F(AdManagerReward, IsRewardedReadyAsksOrvelThenChartboost) {
    AdManager& m = LoadManager();
    EXPECT_FALSE(m.IsRewardedReady());  // neither network is set up yet
    // Orvel must find nothing when it is set up, so that a true answer can come only from
    // Chartboost.
    Ads("orvel.rewarded", "nofill");
    m.initializeOrvelAds();
    m.initializeChartboost();
    Seconds(1);
    EXPECT_TRUE(m.IsRewardedReady());  // Chartboost has one cached
    // Set before the show, so that no new video replaces the one used up.
    Ads("chartboost.rewarded", "nofill");
    m.ShowSequence(3);  // Orvel has nothing: Chartboost's video is shown
    Seconds(6);
    EXPECT_FALSE(m.IsRewardedReady());
}

TEST_F(AdManagerReward, OrvelAdsOnAnUnsupportedDeviceIsNeverSetUp) {
    sim().orvel().SetSupported(false);
    AdManager& m = Rewarded(N::ORVELADS);
    m.ShowSequence(0);
    EXPECT_FALSE(sim().orvel().isInitialized());
    EXPECT_FALSE(sim().covered());
}

}  // namespace
}  // namespace od::test
