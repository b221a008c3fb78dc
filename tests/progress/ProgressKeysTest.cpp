/*
 * Checks the table of stored progress keys: what each listed key reads on an empty store, that
 * names stay apart, and which garage numbers have an unlock flag. Values go through an in-memory
 * store that the fixture makes current, so every test starts with nothing stored.
 */
#include "progress/ProgressKeys.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/store/SettingsStore.h"

namespace od {
namespace {

class ProgressKeysTest : public ::testing::Test {
protected:
    void SetUp() override { SettingsStore::SetCurrent(store_.get()); }
    // The store is a member and still exists here, so the current pointer is cleared before it can
    // dangle.
    void TearDown() override { SettingsStore::SetCurrent(nullptr); }
    std::unique_ptr<SettingsStore> store_ = SettingsStore::CreateInMemory();
};

TEST_F(ProgressKeysTest, FreshInstallReadsTheAbsentValues) {
    using namespace ProgressKeys;
    // Every reader's assumption on an empty store.
    for (const IntKey* key : {&Vehicle, &modeSelect, &Level, &UnlockedLevel, &TotalEarning,
                              &Earning, &Time, &info, &AlreadyRated, &RateUs, &AdmobGdpr})
        EXPECT_EQ(key->Get(), 0) << key->name;
    EXPECT_EQ(ShowRateDialog.Get(), 1);  // the menu counts showings from 1
    EXPECT_EQ(GameOver.Get(), "");
    EXPECT_EQ(RemaningTime.Get(), 0.0f);
    for (const IntKey& key : VehicleUnlocked) EXPECT_EQ(key.Get(), 0) << key.name;
}

TEST_F(ProgressKeysTest, KeysAreCaseSensitiveAndDistinct) {
    // "RateUs" stops the results screen's prompt; "Rateus" only records that it was offered.
    ProgressKeys::Rateus.Set(1);
    EXPECT_EQ(ProgressKeys::RateUs.Get(), 0);
    ProgressKeys::RateUs.Set(1);
    EXPECT_EQ(ProgressKeys::Rateus.Get(), 1);

    const auto names = ProgressKeys::AllKeyNames();
    // A set drops repeats, so two keys sharing a name would make it smaller than the list.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
}

TEST_F(ProgressKeysTest, VehicleFlagsByGarageNumber) {
    EXPECT_EQ(ProgressKeys::VehicleUnlockedKey(1)->name, "Vehicle1");
    EXPECT_EQ(ProgressKeys::VehicleUnlockedKey(6)->name, "Vehicle6");
    // Numbers run from 1 to 6; just outside them the lookup gives null, so check before
    // dereferencing.
    EXPECT_EQ(ProgressKeys::VehicleUnlockedKey(0), nullptr);
    EXPECT_EQ(ProgressKeys::VehicleUnlockedKey(7), nullptr);
}

}  // namespace
}  // namespace od
