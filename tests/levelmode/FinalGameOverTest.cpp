#include "levelmode/FinalGameOver.h"

#include <gmock/gmock.h>

#include "levelmode/ResultsFixture.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kTwoSeconds = 128;  // frames of kFrame in the buttons' 2 s wait

class FinalGameOverTest : public ResultsFixture {};

TEST_F(FinalGameOverTest, EveryResultShowsItsPanelWithItsSoundAndAd) {
    struct Row {
        const char* result;
        std::vector<bool> panels;  // crash, time-up, completed, skipped
        std::vector<std::string> sounds;
        std::optional<int> ad;
    };
    const Row rows[] = {
        {"Crash", {true, false, false, false}, {"crash"}, 0},
        {"TimeUp", {false, true, false, false}, {"crash"}, 1},
        {"LevelComplete", {false, false, true, false}, {"complete"}, std::nullopt},
        // A skipped free-mode run: shown like a crash, but quietly and without an ad.
        {"LevelSkipped", {false, false, false, true}, {}, std::nullopt},
        // Absent or unknown: nothing but the credit and the labels.
        {"", {false, false, false, false}, {}, std::nullopt},
        {"levelcomplete", {false, false, false, false}, {}, std::nullopt},
    };
    for (const Row& r : rows) {
        ForgetSounds();
        Arrive(r.result, 2);
        EXPECT_EQ(PanelsShown(), r.panels) << r.result;
        EXPECT_EQ(Sounds(), r.sounds) << r.result;
        EXPECT_EQ(TakeAd(), r.ad) << r.result;
        EXPECT_FALSE(parts.loading->activeSelf()) << r.result;
    }
}

TEST_F(FinalGameOverTest, TheRunsEarningsAreCreditedAndShownWhateverTheResult) {
    struct Row {
        const char* result;
        int earning;
        int time;
        int totalAfter;
        const char* timeLabel;
    };
    const Row rows[] = {
        {"LevelComplete", 150, 75, 650, " 75 Sec"},  // the usual completion
        {"Crash", 0, 0, 650, " 0 Sec"},              // a failure credits its 0
        {"TimeUp", 0, 0, 650, " 0 Sec"},
        {"LevelComplete", 150, 61, 800, " 61 Sec"},  // the same level again earns again
        {"LevelSkipped", 150, 61, 950, " 61 Sec"},   // a skip: whatever the last run left
        {"", 25, 3, 975, " 3 Sec"},                  // and so does an unknown result
    };
    ProgressKeys::TotalEarning.Set(500);
    for (const Row& r : rows) {
        Arrive(r.result, 2, r.earning, r.time);
        EXPECT_EQ(ProgressKeys::TotalEarning.Get(), r.totalAfter) << r.result;
        EXPECT_EQ(parts.screen->totalEarning, r.totalAfter) << r.result;
        EXPECT_EQ(parts.time->text, r.timeLabel) << r.result;
        EXPECT_EQ(parts.earning->text, std::to_string(r.earning)) << r.result;
    }
}

TEST_F(FinalGameOverTest, ACompletedLevelUnlocksTheNextOnlyWhenItWasTheHighest) {
    struct Row {
        const char* result;
        int level;
        int unlocked;
        int unlockedAfter;
    };
    const Row rows[] = {
        {"LevelComplete", 4, 4, 5},     // the highest unlocked level
        {"LevelComplete", 2, 4, 4},     // an older level: nothing
        {"LevelComplete", 10, 10, 11},  // past the last level, as stored
        {"LevelComplete", 5, 4, 4},     // above the unlocked one: not equal, nothing
        {"Crash", 4, 4, 4},             // only a completion unlocks
        {"TimeUp", 4, 4, 4},
        {"LevelSkipped", 4, 4, 4},
    };
    for (const Row& r : rows) {
        ProgressKeys::UnlockedLevel.Set(r.unlocked);
        Arrive(r.result, r.level, 150);
        EXPECT_EQ(ProgressKeys::UnlockedLevel.Get(), r.unlockedAfter)
            << r.result << " level " << r.level << " of " << r.unlocked;
    }
}

TEST_F(FinalGameOverTest, TheRatingPromptComesOnEveryThirdLevelUntilRated) {
    struct Row {
        const char* result;
        int level;
        int rateUs;
        bool prompt;
    };
    const Row rows[] = {
        {"LevelComplete", 3, 0, true},
        {"LevelComplete", 6, 0, true},
        {"LevelComplete", 9, 0, true},
        {"LevelComplete", 4, 0, false},  // not a third level
        {"LevelComplete", 10, 0, false},
        {"LevelComplete", 6, 1, false},  // rated from this screen once
        {"Crash", 3, 0, false},          // only after a completion
        {"LevelSkipped", 9, 0, false},
    };
    for (const Row& r : rows) {
        ProgressKeys::Rateus.Set(0);
        ProgressKeys::RateUs.Set(r.rateUs);
        Arrive(r.result, r.level, 150);
        const std::string row = std::string(r.result) + " level " + std::to_string(r.level);
        EXPECT_EQ(parts.dialog->activeSelf(), r.prompt) << row;
        // The lower-case key records an offer; it never stops one.
        EXPECT_EQ(ProgressKeys::Rateus.Get(), r.prompt ? 1 : 0) << row;
    }
}

TEST_F(FinalGameOverTest, RateNowOpensTheStorePageAndEndsThePromptForGood) {
    Arrive("LevelComplete", 3, 150);
    ASSERT_TRUE(parts.dialog->activeSelf());
    ForgetSounds();
    Press([&] { parts.screen->rateusnow(); });
    EXPECT_THAT(Sounds(), ElementsAre("click"));
    EXPECT_THAT(Urls(), ElementsAre(kStorePage));
    EXPECT_EQ(ProgressKeys::RateUs.Get(), 1);
    EXPECT_FALSE(parts.dialog->activeSelf());
    EXPECT_EQ(TakeAd(), std::nullopt);

    Arrive("LevelComplete", 6, 150);
    EXPECT_FALSE(parts.dialog->activeSelf());
}

TEST_F(FinalGameOverTest, RateLaterOnlyClosesThePrompt) {
    Arrive("LevelComplete", 3, 150);
    ForgetSounds();
    Press([&] { parts.screen->rateuslater(); });
    EXPECT_THAT(Sounds(), ElementsAre("click"));
    EXPECT_THAT(Urls(), IsEmpty());
    EXPECT_FALSE(parts.dialog->activeSelf());
    EXPECT_EQ(ProgressKeys::RateUs.Get(), 0);
    EXPECT_TRUE(parts.levelComplete->activeSelf());

    // Offered again on the next third level, and the one after.
    Arrive("LevelComplete", 6, 150);
    EXPECT_TRUE(parts.dialog->activeSelf());
    Press([&] { parts.screen->rateuslater(); });
    Arrive("LevelComplete", 9, 150);
    EXPECT_TRUE(parts.dialog->activeSelf());
}

TEST_F(FinalGameOverTest, EachButtonClicksAsksForItsAdAndLoadsAfterTwoSeconds) {
    struct Row {
        const char* name;
        void (FinalGameOver::*button)();
        std::optional<int> ad;
        const char* scene;
        int framesToLoad;  // after the press frame: an immediate load ends the frame of its
                           // request, an asynchronous one replaces the scene early in the next
        int levelAfter;
    };
    const Row rows[] = {
        {"Restart", &FinalGameOver::Restart, std::nullopt, "GamePlay", kTwoSeconds, 4},
        {"Next", &FinalGameOver::Next, 0, "GamePlay", kTwoSeconds + 1, 5},
        {"mainMenu", &FinalGameOver::mainMenu, 1, "Main Menu", kTwoSeconds + 1, 4},
    };
    for (const Row& r : rows) {
        Arrive("LevelComplete", 4, 150);
        ForgetSounds();
        FinalGameOver* screen = parts.screen;  // a local: GCC's vptr check misreads the member
        Press([&] { (screen->*r.button)(); });
        EXPECT_THAT(Sounds(), ElementsAre("click")) << r.name;
        EXPECT_EQ(TakeAd(), r.ad) << r.name;
        EXPECT_TRUE(parts.loading->activeSelf()) << r.name;
        EXPECT_EQ(ProgressKeys::Level.Get(), r.levelAfter) << r.name;  // stored at the press
        Frames(r.framesToLoad - 1);
        EXPECT_EQ(scene(), "Game Over") << r.name;
        Frame();
        EXPECT_EQ(scene(), r.scene) << r.name;
        EXPECT_EQ(ProgressKeys::Level.Get(), r.levelAfter) << r.name;
    }
}

TEST_F(FinalGameOverTest, TheResultsAdsComeBeforeTheButtonsAds) {
    Arrive("Crash", 2);
    EXPECT_EQ(TakeAd(), 0);
    Press([&] { parts.screen->mainMenu(); });
    EXPECT_EQ(TakeAd(), 1);

    Arrive("TimeUp", 2);
    EXPECT_EQ(TakeAd(), 1);
    Press([&] { parts.screen->Restart(); });
    EXPECT_EQ(TakeAd(), std::nullopt);
}

TEST_F(FinalGameOverTest, TheLastLevelHidesNextAndNextThenOnlyClicksAndAsks) {
    struct Row {
        int level;
        bool nextShown;
    };
    const Row rows[] = {
        {10, false},  // the last level
        {11, true},   // only level 10 hides it; past it Next still does nothing more
    };
    for (const Row& r : rows) {
        Arrive("LevelComplete", r.level, 150);
        EXPECT_EQ(parts.next->activeSelf(), r.nextShown) << r.level;
        ForgetSounds();
        Press([&] { parts.screen->Next(); });
        EXPECT_THAT(Sounds(), ElementsAre("click")) << r.level;
        EXPECT_EQ(TakeAd(), 0) << r.level;
        EXPECT_FALSE(parts.loading->activeSelf()) << r.level;
        Frames(3 * kTwoSeconds);
        EXPECT_EQ(ProgressKeys::Level.Get(), r.level) << r.level;
        EXPECT_EQ(scene(), "Game Over") << r.level;
    }
    Arrive("LevelComplete", 9, 150);
    EXPECT_TRUE(parts.next->activeSelf());
    Press([&] { parts.screen->Next(); });
    EXPECT_EQ(ProgressKeys::Level.Get(), 10);
}

TEST_F(FinalGameOverTest, NextDoesNotConsultTheUnlockedLevel) {
    ProgressKeys::UnlockedLevel.Set(2);
    Arrive("LevelComplete", 7, 150);  // far above the unlocked level
    Press([&] { parts.screen->Next(); });
    EXPECT_EQ(ProgressKeys::Level.Get(), 8);
    Frames(kTwoSeconds + 1);
    EXPECT_EQ(scene(), "GamePlay");
}

TEST_F(FinalGameOverTest, PressesAreNotLockedOutSoTheFirstLoadDueWins) {
    Arrive("LevelComplete", 4, 150);
    Press([&] { parts.screen->mainMenu(); });
    Frames(kTwoSeconds / 2);
    Press([&] { parts.screen->Restart(); });  // a second routine, due a second later
    Frames(kTwoSeconds / 2 + 1);
    EXPECT_EQ(scene(), "Main Menu");
}

TEST_F(FinalGameOverTest, TheWaitsAreInGameTime) {
    Arrive("Crash", 2);
    Press([&] { parts.screen->Restart(); });
    Time::SetTimeScale(0);
    Frames(3 * kTwoSeconds);
    EXPECT_EQ(scene(), "Game Over");
    Time::SetTimeScale(1);
    Frames(kTwoSeconds);
    EXPECT_EQ(scene(), "GamePlay");
}

TEST_F(FinalGameOverTest, TheScreenSwitchesTheAudioPauseOff) {
    Audio::SetPaused(true);  // as a paused run's menu leaves it
    Arrive("Crash", 2);
    EXPECT_FALSE(Audio::IsPaused());
}

TEST_F(FinalGameOverTest, WithoutAnAdManagerEverythingElseStillHappens) {
    withAds = false;
    Arrive("Crash", 2);
    EXPECT_TRUE(parts.crash->activeSelf());
    EXPECT_THAT(Sounds(), ElementsAre("crash"));
    Press([&] { parts.screen->mainMenu(); });
    EXPECT_TRUE(parts.loading->activeSelf());
    Frames(kTwoSeconds + 1);
    EXPECT_EQ(scene(), "Main Menu");
    EXPECT_EQ(LogCount("initialize called..."), 0);
}

}  // namespace
}  // namespace od::test
