// The game loop under a full-screen ad: suspended as a phone suspends an app.
#include <gtest/gtest.h>

#include "backends/loop/GameLoop.h"
#include "engine/adsim/AdSimulation.h"
#include "engine/core/LogSink.h"
#include "platform/AdNetworks.h"
#include "platform/Time.h"
#include "support/Recorder.h"
#include "support/SceneSketch.h"

namespace od::loop {
namespace {

// A power of two, so adding frames up is exact and one second is 64 whole frames.
constexpr double kDt = 1.0 / 64;

class GameLoopAds : public ::testing::Test {
protected:
    GameLoopAds() {
        test::Recorder::Register();
        test::Recorder::journal = &journal;
        // The simulation is global, so a behaviour set by an earlier test, such as never-close,
        // would otherwise still apply here.
        engine::adsim::AdSimulation::Global().ResetBehaviours();
        engine.scenes().LoadNow("Game");
        game.RunFrame(kDt);
        // One loaded AdMob interstitial, ready to cover the game.
        ad = AdNetworks::AdMob().CreateInterstitialAd("unit");
        ad->closed.Subscribe([this] { ++closes; });
        ad->LoadAd({});
        // Loading takes simulated time, so frames must run before the ad can be shown. Clearing
        // the journal afterwards makes Updates() count from zero in each test.
        Run(1);
        journal.Clear();
    }
    // The recorders write through a static pointer into this object's journal, so it is cleared
    // before the journal goes away. The ad is released first, while the engine and the loop still
    // exist.
    ~GameLoopAds() override {
        ad.reset();
        test::Recorder::journal = nullptr;
        engine::adsim::AdSimulation::Global().BeginRun();
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 2.9 s is 185.6 frames and runs 186, 0.2 s is
        // 12.8 and runs 13.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i)
            game.RunFrame(kDt);
    }
    int Updates() const { return journal.Count("R.update"); }
    static bool Covered() { return engine::adsim::AdSimulation::Global().covered(); }

    // Declared before the engine so that it outlives it, since members are destroyed in reverse
    // order. The loop refers to the engine and so comes after it.
    test::Journal journal;
    engine::Engine engine{[](std::string_view, engine::World& w, int slot) {
                              test::SceneSketch s(w);
                              s.Recorded("R");
                              s.Attach(slot);
                              return std::string();
                          },
                          [](std::string_view name) { return name == "Game"; }};
    GameLoop game{engine};
    std::unique_ptr<admob::InterstitialAd> ad;
    int closes = 0;
};

TEST_F(GameLoopAds, NoGameFrameRunsWhileAnAdCoversTheGame) {
    ASSERT_TRUE(ad->IsLoaded());
    const double shownAt = Time::realtimeSinceStartup();
    ad->Show();
    const auto frame = Time::frameCount();
    Run(2.9);
    EXPECT_TRUE(Covered());
    EXPECT_EQ(Updates(), 0);
    EXPECT_EQ(Time::frameCount(), frame);
    // 186 + 13 frames make about 3.11 s since Show, just past the close.
    Run(0.2);  // the viewer closes it after 3 s; the game goes on
    EXPECT_FALSE(Covered());
    EXPECT_GT(Updates(), 0);
    EXPECT_EQ(closes, 1);  // reported in the first frame after the ad
    // That frame saw the whole gap in real time.
    EXPECT_GE(Time::realtimeSinceStartup() - shownAt, 3.0);
}

TEST_F(GameLoopAds, TheBackKeyClosesTheAdNotTheGame) {
    ad->Show();
    Run(1);
    scenario::GameAccess access = game.Access(kDt);
    access.setBackKey(true);
    game.RunFrame(kDt);
    EXPECT_FALSE(Covered());
    // Closing takes up the whole frame of the press. The next frame brings both the close callback
    // and the first update.
    EXPECT_EQ(Updates(), 0);  // the press went to the ad
    access.setBackKey(false);
    game.RunFrame(kDt);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Updates(), 1);
}

TEST_F(GameLoopAds, WaitingUntilPlayableLetsTheCloseReachTheGame) {
    scenario::GameAccess access = game.Access(kDt);
    access.waitUntilPlayable();  // nothing on the screen: returns at once
    EXPECT_EQ(Updates(), 0);
    ad->Show();
    access.waitUntilPlayable();
    EXPECT_FALSE(Covered());
    EXPECT_EQ(closes, 1);
    // The wait does not stop at the uncovering: it also runs the one game frame in which the close
    // is reported.
    EXPECT_EQ(Updates(), 1);
}

TEST_F(GameLoopAds, ALostCloseStillUncoversTheGame) {
    engine::adsim::AdSimulation::Global().Apply("admob.interstitial", "never-close");
    auto other = AdNetworks::AdMob().CreateInterstitialAd("unit");
    other->LoadAd({});
    Run(1);
    engine::LogSink::Global().Clear();
    other->Show();
    game.Access(kDt).waitUntilPlayable();
    EXPECT_FALSE(Covered());
    EXPECT_EQ(engine::LogSink::Global().lines(),
              (std::vector<std::string>{"[ads] admob interstitial shown",
                                        "[ads] admob interstitial close-lost"}));
}

}  // namespace
}  // namespace od::loop
