/*
 * Checks that the StoredSettings functions use the store set with SetCurrent, and a lasting
 * in-memory one when none is set or the current one has been destroyed.
 */
#include "platform/StoredSettings.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/store/SettingsStore.h"

namespace od {
namespace {

TEST(StoredSettingsTest, WithoutACurrentStoreTheFunctionsActAsAnEmptyMemoryStore) {
    // The current store is shared by the whole process, so another test could have left one set.
    SettingsStore::SetCurrent(nullptr);
    EXPECT_EQ(StoredSettings::GetInt("fallback int"), 0);
    EXPECT_EQ(StoredSettings::GetFloat("fallback float", 0.5f), 0.5f);
    EXPECT_EQ(StoredSettings::GetString("fallback string"), "");
    StoredSettings::SetString("fallback string", "kept");
    EXPECT_EQ(StoredSettings::GetString("fallback string"), "kept");
}

TEST(StoredSettingsTest, TheFunctionsTalkToTheCurrentStore) {
    TempDir dir;
    OpenResult opened = SettingsStore::Open(dir.path());
    ASSERT_TRUE(opened.store);
    SettingsStore::SetCurrent(opened.store.get());
    StoredSettings::SetInt("Vehicle", 4);
    StoredSettings::SetFloat("volume", 0.25f);
    EXPECT_EQ(opened.store->GetInt("Vehicle"), 4);
    EXPECT_EQ(StoredSettings::GetFloat("volume"), 0.25f);

    // A destroyed store stops being current rather than dangling.
    opened.store.reset();
    EXPECT_EQ(StoredSettings::GetInt("Vehicle"), 0);
    // The 0 above came from the fallback store; reopening the folder shows that the 4 had reached
    // the file.
    EXPECT_EQ(SettingsStore::Open(dir.path()).store->GetInt("Vehicle"), 4);
}

}  // namespace
}  // namespace od
