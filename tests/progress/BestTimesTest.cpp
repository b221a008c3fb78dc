/*
 * Checks the keeping of best times against an in-memory settings store made current for each test.
 * A run is offered together with the standing time read just before it, then the record is read
 * back, so the returned verdict and the stored value are both checked. Level bounds and the text
 * label have their own tests.
 */
#include "progress/BestTimes.h"

#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace od {
namespace {

class BestTimesTest : public ::testing::Test {
protected:
    void SetUp() override { SettingsStore::SetCurrent(store_.get()); }
    // Runs before the fixture's members are destroyed, so the current pointer never outlives the
    // store.
    void TearDown() override { SettingsStore::SetCurrent(nullptr); }
    std::unique_ptr<SettingsStore> store_ = SettingsStore::CreateInMemory();
};

TEST_F(BestTimesTest, ARunSetsTheRecordOnlyWhenItBeatsIt) {
    struct Case {
        const char* why;
        std::optional<int> stored;  // "Best2" before the run; none = absent
        int run;                    // the run's whole seconds
        bool record;
        std::optional<int> after;  // "Best2" after the run, as stored
    };
    const Case cases[] = {
        {"first completion", std::nullopt, 98, true, 98},
        {"faster", 98, 97, true, 97},
        {"a tie keeps the standing record", 98, 98, false, 98},
        {"slower", 98, 120, false, 98},
        {"a stored 0 is no time", 0, 120, true, 120},
        {"a negative is no time", -5, 120, true, 120},
        {"a run of 0 s is no time either", std::nullopt, 0, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // An empty store keeps an earlier case's "Best2" out. The assignment destroys the old
        // store, so the new one must be made current before any key is used.
        store_ = SettingsStore::CreateInMemory();
        SettingsStore::SetCurrent(store_.get());
        if (c.stored) StoredSettings::SetInt("Best2", *c.stored);
        const std::optional<int> standing = BestTimes::Stored(2);
        EXPECT_EQ(BestTimes::Record(2, c.run, standing), c.record) << c.why;
        EXPECT_EQ(BestTimes::Stored(2), c.after) << c.why;
        // The fallback of -1 tells an absent key from a stored 0.
        EXPECT_EQ(StoredSettings::GetInt("Best1", -1), -1) << c.why << ": another level's key";
    }
}

TEST_F(BestTimesTest, LevelsOutsideTheTenHaveNoRecord) {
    EXPECT_FALSE(BestTimes::Record(0, 50, std::nullopt));
    EXPECT_FALSE(BestTimes::Record(11, 50, std::nullopt));
    EXPECT_EQ(BestTimes::Stored(11), std::nullopt);
    EXPECT_EQ(ProgressKeys::BestKey(10)->name, "Best10");
}

TEST_F(BestTimesTest, LabelsAreMinutesAndTwoDigitSeconds) {
    const std::pair<int, const char*> cases[] = {
        {45, "0:45"}, {60, "1:00"}, {98, "1:38"}, {605, "10:05"}, {3600, "60:00"}};
    // 605 s is 10 minutes and 5 s, padded to "05"; 3600 s stays 60 minutes, with no hours part.
    for (const auto& [seconds, label] : cases) EXPECT_EQ(BestTimes::Label(seconds), label);
}

}  // namespace
}  // namespace od
