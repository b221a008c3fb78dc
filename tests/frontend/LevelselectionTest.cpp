/*
 * Checks the mode and level panels: which levels are locked, what a press stores, when the ad is
 * asked for and how long a load waits. The tests reach a panel with OpenModePanel or
 * OpenLevelPanel, press buttons on parts.selection, then compare the panels, the stored
 * ProgressKeys and the counts of sounds, ads and log lines. Keys that steer a showing are set
 * before the panel is opened. Waits are checked just before and just after they end, with one more
 * frame for the load itself.
 */
#include "frontend/Levelselection.h"

#include <gmock/gmock.h>

#include "frontend/MenuFixture.h"
#include "frontend/StoreLinks.h"
#include "progress/ProgressKeys.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;

class LevelselectionTest : public MenuFixture {
protected:
    // One entry per lock in level order, true where the lock is shown and the level is therefore
    // closed.
    std::vector<bool> LocksShown() const {
        std::vector<bool> out;
        for (SceneObject* lock : parts.locks)
            out.push_back(lock->activeSelf());
        return out;
    }
    // The expected value for LocksShown: LockedFrom(2) is one false and nine true, while
    // LockedFrom(11) is ten false, since no level reaches 11.
    static std::vector<bool> LockedFrom(int firstLocked) {
        std::vector<bool> out;
        for (int level = 1; level <= 10; ++level)
            out.push_back(level >= firstLocked);
        return out;
    }
};

TEST_F(LevelselectionTest, FreshSettingsOpenLevelOneOnly) {
    OpenModePanel();
    EXPECT_EQ(ProgressKeys::UnlockedLevel.Get(), 1);
    EXPECT_EQ(ProgressKeys::LevelOneRecord.Get(), "1 0");
    EXPECT_EQ(ProgressKeys::modeSelect.Get(), 0);
    EXPECT_EQ(LocksShown(), LockedFrom(2));
    EXPECT_TRUE(parts.modePanel->activeSelf());
    EXPECT_FALSE(parts.levelPanel->activeSelf());

    // Later showings find "UnlockedLevel" set and leave the record alone.
    ProgressKeys::LevelOneRecord.Set("changed");
    // Going back to the garage and on again shows the panel a second time within the same scene.
    Press([&] { parts.selection->BackButton(); });
    Press([&] { parts.garage->NextBtnFun(); });
    EXPECT_EQ(ProgressKeys::LevelOneRecord.Get(), "changed");
}

TEST_F(LevelselectionTest, LevelModeStoresItAndAShowingResetsTheChoice) {
    ProgressKeys::Level.Set(4);
    OpenLevelPanel();
    EXPECT_EQ(ProgressKeys::modeSelect.Get(), 1);
    EXPECT_TRUE(parts.levelPanel->activeSelf());
    EXPECT_FALSE(parts.modePanel->activeSelf());

    // Written straight into the field, so the 1 found later must come from the new showing. The
    // stored Level of 4 is a separate value and has to survive that reset.
    parts.selection->levelNum = 7;
    Press([&] { parts.selection->BackButton(); });
    Press([&] { parts.garage->NextBtnFun(); });
    EXPECT_EQ(ProgressKeys::modeSelect.Get(), 0);
    EXPECT_EQ(parts.selection->levelNum, 1);
    EXPECT_EQ(ProgressKeys::Level.Get(), 4);
}

TEST_F(LevelselectionTest, ALevelStartsOnlyWhenUnlocked) {
    struct Row {
        int unlocked;
        int level;
        bool starts;
    };
    // A level starts when its number is not above the unlocked one. With ten levels, 11 is the
    // value once the last is done.
    const Row rows[] = {
        {1, 1, true},    // a first run
        {1, 2, false},   // one past the unlocked level
        {3, 3, true},    // the highest unlocked level
        {3, 10, false},  // far past it
        {11, 10, true},  // every level done
    };
    for (const Row& r : rows) {
        ProgressKeys::UnlockedLevel.Set(r.unlocked);
        // Opens the panel afresh for each row; the counts of log lines, sounds and ads below are
        // those of one row, not running totals.
        OpenLevelPanel();
        Press([&] { parts.selection->LoadLevel(std::to_string(r.level)); });
        const std::string row = std::to_string(r.level) + " of " + std::to_string(r.unlocked);
        EXPECT_EQ(ProgressKeys::Level.Get(), r.level) << row;  // stored, locked or not
        EXPECT_EQ(LogCount(std::to_string(r.level)), 1) << row;
        // A valid number sounds twice, locked or not. An argument that is not a number sounds
        // once, as AButtonWithoutADecimalNumberOnlyClicks shows.
        EXPECT_EQ(SoundCount("lvlclick"), 2) << row;
        EXPECT_EQ(parts.lockDialog->activeSelf(), !r.starts) << row;
        EXPECT_EQ(AdRequests(), r.starts ? 1 : 0) << row;
        EXPECT_EQ(parts.loadingPanel->activeSelf(), r.starts) << row;
        // Longer than the two-second wait, so a locked level that loaded after all would be
        // noticed.
        Run(2.5);
        EXPECT_EQ(scene(), r.starts ? "GamePlay" : "Main Menu") << row;
        // Counted again after the load, which must not ask for a second ad.
        EXPECT_EQ(AdRequests(), r.starts ? 1 : 0) << row;
    }
}

TEST_F(LevelselectionTest, AnUnlockedLevelLoadsTwoSecondsAfterThePress) {
    OpenLevelPanel();
    Press([&] { parts.selection->LoadLevel("1"); });
    // Press has already run one frame of the wait, so stopping two frames short of 2 s leaves it
    // just unfinished.
    Run(2.0 - 2 * kFrame);
    EXPECT_EQ(scene(), "Main Menu");
    Run(2 * kFrame);  // the wait ends and asks for the load...
    Frame();          // ...which the next frame carries out
    EXPECT_EQ(scene(), "GamePlay");
}

TEST_F(LevelselectionTest, FreeModeLoadsThreeSecondsLaterWithoutAnAd) {
    // A value that free mode must leave alone: it stores a mode but no level.
    ProgressKeys::Level.Set(5);
    OpenModePanel();
    Press([&] { parts.selection->freemode(); });
    EXPECT_EQ(ProgressKeys::modeSelect.Get(), 2);
    EXPECT_TRUE(parts.loadingPanel->activeSelf());
    EXPECT_TRUE(parts.modePanel->activeSelf());
    Run(3.0 - 2 * kFrame);
    EXPECT_EQ(scene(), "Main Menu");
    EXPECT_TRUE(parts.modePanel->activeSelf());
    // The end of the wait hides both panels and asks for the load, so for one frame they are
    // hidden while the menu scene is still there.
    Run(2 * kFrame);
    EXPECT_FALSE(parts.modePanel->activeSelf());
    EXPECT_FALSE(parts.levelPanel->activeSelf());
    Frame();
    EXPECT_EQ(scene(), "GamePlay");
    EXPECT_EQ(AdRequests(), 0);
    EXPECT_EQ(ProgressKeys::Level.Get(), 5);
}

TEST_F(LevelselectionTest, EveryLevelOpensPastTheLastOne) {
    ProgressKeys::UnlockedLevel.Set(11);
    OpenLevelPanel();
    EXPECT_EQ(LocksShown(), LockedFrom(11));
    // The number has no upper stop at the last level: 11 goes on to 12, in the store and in the
    // field alike.
    Press([&] { parts.selection->unlocklevelbutton(); });  // and further still
    EXPECT_EQ(ProgressKeys::UnlockedLevel.Get(), 12);
    EXPECT_EQ(parts.selection->unlockLevelNum, 12);
}

TEST_F(LevelselectionTest, TheUnlockButtonOpensOneMoreLevel) {
    OpenLevelPanel();
    Press([&] { parts.selection->unlocklevelbutton(); });
    EXPECT_EQ(ProgressKeys::UnlockedLevel.Get(), 2);
    EXPECT_EQ(ProgressKeys::unlockleveladd.Get(), 1);
    // The locks follow the press at once, without a new showing: level 2 is now open, so the first
    // lock is on level 3.
    EXPECT_EQ(LocksShown(), LockedFrom(3));
    EXPECT_EQ(AdRequests(), 0);
}

TEST_F(LevelselectionTest, AButtonWithoutADecimalNumberOnlyClicks) {
    ProgressKeys::Level.Set(3);
    OpenLevelPanel();
    // The whole text must be a decimal integer: "4x" is not read as 4, nor "3.0" as 3. Only level
    // 1 is open here, so either reading would bring up the lock dialog.
    for (const char* arg : {"", "two", "3.0", "4x"}) {
        Press([&] { parts.selection->LoadLevel(arg); });
        EXPECT_EQ(ProgressKeys::Level.Get(), 3) << '"' << arg << '"';
        EXPECT_FALSE(parts.lockDialog->activeSelf()) << '"' << arg << '"';
        EXPECT_FALSE(parts.loadingPanel->activeSelf()) << '"' << arg << '"';
    }
    EXPECT_EQ(SoundCount("lvlclick"), 4);
    EXPECT_EQ(AdRequests(), 0);
}

TEST_F(LevelselectionTest, TheLockDialogClosesEitherWay) {
    OpenLevelPanel();
    Press([&] { parts.selection->LoadLevel("5"); });
    Press([&] { parts.selection->OkButtonClick(); });
    EXPECT_FALSE(parts.lockDialog->activeSelf());
    // The first button closed the dialog, so the locked level is pressed again to give the second
    // button something to close.
    Press([&] { parts.selection->LoadLevel("5"); });
    Press([&] { parts.selection->no(); });
    EXPECT_FALSE(parts.lockDialog->activeSelf());
    EXPECT_TRUE(parts.levelPanel->activeSelf());
}

TEST_F(LevelselectionTest, PagesSwapWithTheirArrows) {
    OpenLevelPanel();
    Press([&] { parts.selection->Next(); });
    EXPECT_FALSE(parts.firstPage->activeSelf());
    EXPECT_TRUE(parts.secondPage->activeSelf());
    EXPECT_FALSE(parts.pageArrows[0]->activeSelf());
    EXPECT_TRUE(parts.pageArrows[1]->activeSelf());
    Press([&] { parts.selection->Previous(); });
    EXPECT_TRUE(parts.firstPage->activeSelf());
    EXPECT_FALSE(parts.secondPage->activeSelf());
    EXPECT_TRUE(parts.pageArrows[0]->activeSelf());
    EXPECT_FALSE(parts.pageArrows[1]->activeSelf());
}

TEST_F(LevelselectionTest, BackToTheModePanelBringsUpTheLoadingPanel) {
    OpenLevelPanel();
    Press([&] { parts.selection->Backtomode(); });
    EXPECT_TRUE(parts.modePanel->activeSelf());
    EXPECT_FALSE(parts.levelPanel->activeSelf());
    EXPECT_TRUE(parts.loadingPanel->activeSelf());
    // Longer than both the two-second level wait and the three-second free mode wait, so a load
    // started by this button would have shown.
    Run(5);
    EXPECT_EQ(scene(), "Main Menu");  // nothing loads: the player taps it away
    EXPECT_TRUE(parts.loadingPanel->activeSelf());
}

TEST_F(LevelselectionTest, BannersOpenTheirSiblingGames) {
    OpenModePanel();
    Press([&] { parts.selection->bannerModead(); });
    Press([&] { parts.selection->banneradLevel(); });
    EXPECT_THAT(Urls(), ElementsAre(StoreLinks::storeUrlSiblingA, StoreLinks::storeUrlSiblingC));
    EXPECT_EQ(SoundCount("click"), 2);
}

}  // namespace
}  // namespace od::test
