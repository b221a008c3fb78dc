/*
 * Checks SettingsStore through its own getters, through a second opening of the same folder, and
 * through a separate SQLite connection to the file while the store is open. Put and Holds choose
 * the setter or getter by the kind a SettingValue holds, so one table of cases can cover ints,
 * floats and strings. Tests that reopen a folder close or destroy the earlier store first, so what
 * the new one returns has come from the file and not from the old store's memory.
 */
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "TempDir.h"
#include "engine/store/SettingsFile.h"

namespace od {
namespace {

// Uses EXPECT because ASSERT needs a function that returns void. The result can therefore be null
// after a failed opening, which is why callers assert on it before using it.
std::unique_ptr<SettingsStore> OpenClean(const std::filesystem::path& dir) {
    OpenResult opened = SettingsStore::Open(dir);
    EXPECT_EQ(opened.error, "");
    EXPECT_TRUE(opened.notices.empty());
    return std::move(opened.store);
}

void Put(SettingsStore& store, const std::string& key, const SettingValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        store.SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        store.SetFloat(key, *f);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

// Reads the key with the getter of the value's kind and a default that cannot match.
::testing::AssertionResult Holds(const SettingsStore& store, const std::string& key,
                                 const SettingValue& want) {
    if (const int* i = std::get_if<int>(&want)) {
        // The default differs from the wanted value, 2 when 1 is wanted and 1 otherwise, so an
        // absent key cannot pass for a stored one.
        const int got = store.GetInt(key, *i == 1 ? 2 : 1);
        if (got == *i) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << key << " reads " << got << ", wants " << *i;
    }
    if (const float* f = std::get_if<float>(&want)) {
        const float got = store.GetFloat(key, std::nanf(""));
        // Compares bits because == takes -0.0f and 0.0f as equal, though their bits are 0x80000000
        // and 0. A case must not want NaN: it could match the default given to GetFloat, and an
        // absent key would pass.
        if (std::bit_cast<std::uint32_t>(got) == std::bit_cast<std::uint32_t>(*f)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << key << " reads " << got << ", wants " << *f;
    }
    const std::string& s = std::get<std::string>(want);
    const std::string got = store.GetString(key, s.empty() ? "-" : "");
    if (got == s) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << key << " reads \"" << got << "\", wants \"" << s << "\"";
}

TEST(SettingsStoreTest, AbsentKeysReadAsTheDefault) {
    TempDir dir;
    auto store = OpenClean(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Level"), 0);
    EXPECT_EQ(store->GetInt("ShowRateDialog", 1), 1);
    EXPECT_EQ(store->GetFloat("Level"), 0.0f);
    EXPECT_EQ(store->GetFloat("Level", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("GameOver"), "");
    EXPECT_EQ(store->GetString("GameOver", "none"), "none");
}

TEST(SettingsStoreTest, ValuesRoundTripExactlyAndSurviveReopening) {
    struct Case {
        std::string key;
        SettingValue value;
    };
    const std::vector<Case> cases = {
        {"Level", 7},
        {"int min", INT_MIN},
        {"int max", INT_MAX},
        {"negative zero", -0.0f},       // must not come back as +0
        {"nine digits", 0.100000024f},  // the shortest form has 9 digits
        {"infinity", std::numeric_limits<float>::infinity()},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"empty string", std::string()},
        {"utf8", std::string("Überholspur \xF0\x9F\x9A\x97 ドライブ")},
        {"nul inside", std::string("a\0b", 3)},  // length, not C string
        {"it's \"quoted\"; DROP TABLE settings;--", std::string("x' OR '1'='1")},
        {"", 3},  // the empty key is a key
    };
    TempDir dir;
    {
        auto store = OpenClean(dir.path());
        ASSERT_TRUE(store);
        // All cases are written before the first is read back, so a write that disturbed another
        // key would show.
        for (const Case& c : cases) {
            Put(*store, c.key, c.value);
        }
        for (const Case& c : cases) {
            EXPECT_TRUE(Holds(*store, c.key, c.value)) << "before close";
        }
        EXPECT_TRUE(store->TakeWarnings().empty());
    }
    auto reopened = OpenClean(dir.path());
    ASSERT_TRUE(reopened);
    for (const Case& c : cases) {
        EXPECT_TRUE(Holds(*reopened, c.key, c.value)) << "after reopen";
    }
    // As many entries as cases means that no two keys ran together, for example by being cut at a
    // quote, and that none was added.
    EXPECT_EQ(reopened->Entries().size(), cases.size());
}

TEST(SettingsStoreTest, ClearEmptiesTheFileAsAFreshInstallHasIt) {
    TempDir dir;
    {
        auto store = OpenClean(dir.path());
        ASSERT_TRUE(store);
        store->SetInt("TotalEarning", 900);
        store->SetFloat("VolumeMusic", 0.5f);
        store->SetString("GameOver", "Crash");
        store->Clear();
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_EQ(store->GetInt("TotalEarning", -1), -1);
        store->SetInt("UnlockedLevel", 1);  // the store goes on being written after it
        EXPECT_TRUE(store->TakeWarnings().empty());
    }
    auto reopened = OpenClean(dir.path());
    ASSERT_TRUE(reopened);
    // Only the key written after Clear is left; the three from before it have not come back from
    // the file.
    ASSERT_EQ(reopened->Entries().size(), 1u);
    EXPECT_TRUE(Holds(*reopened, "UnlockedLevel", 1));
}

TEST(SettingsStoreTest, AWriteOfAnotherKindReplacesTheEntryAndItsKind) {
    struct Case {
        SettingValue first;
        SettingValue second;
    };
    const std::vector<Case> cases = {
        {5, 5.0f},                 // int, then float
        {2.5f, std::string("x")},  // float, then string
        {std::string("7"), 7},     // string, then int
    };
    TempDir dir;
    auto store = OpenClean(dir.path());
    ASSERT_TRUE(store);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string key = "key" + std::to_string(i);
        Put(*store, key, cases[i].first);
        Put(*store, key, cases[i].second);
    }
    // The right side of the next assignment runs before the old store is destroyed, so without
    // this reset two stores would have the folder open at once.
    store.reset();
    store = OpenClean(dir.path());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string key = "key" + std::to_string(i);
        EXPECT_TRUE(Holds(*store, key, cases[i].second));
        // The old kind reads as absent: the default, no conversion.
        switch (KindOf(cases[i].first)) {
            case SettingKind::Int:
                EXPECT_EQ(store->GetInt(key, -1), -1);
                break;
            case SettingKind::Float:
                EXPECT_EQ(store->GetFloat(key, -1.0f), -1.0f);
                break;
            case SettingKind::String:
                EXPECT_EQ(store->GetString(key, "-"), "-");
                break;
        }
    }
    // Each key was written twice, yet three keys give three entries: the second write replaced the
    // first instead of adding a row for the other kind.
    EXPECT_EQ(store->Entries().size(), cases.size());
}

TEST(SettingsStoreTest, KeysAreCaseSensitive) {
    auto store = SettingsStore::CreateInMemory();
    store->SetInt("RateUs", 1);
    EXPECT_EQ(store->GetInt("Rateus"), 0);
    store->SetInt("Rateus", 2);
    // Still 1 after the write of 2 to "Rateus": a store that ignored case would have overwritten
    // it.
    EXPECT_EQ(store->GetInt("RateUs"), 1);
    EXPECT_EQ(store->GetInt("Rateus"), 2);
}

// What another process sees in the file, through its own connection, while the store is open.
struct FileView {
    std::string journalMode;
    std::string schema;
    std::vector<std::string> rows;  // key=value
};

FileView ViewFile(const std::filesystem::path& file) {
    FileView view;
    sqlite3* db = nullptr;
    EXPECT_EQ(OpenSettingsFileForReading(file.string(), &db), SQLITE_OK);
    // Captures nothing, so that it converts to the plain function pointer sqlite3_exec takes. The
    // fourth argument of each call below arrives as `out` and must point to a vector of strings. A
    // row of Level and 3 becomes "Level=3", and a NULL column becomes empty text.
    const auto collect = [](void* out, int n, char** values, char**) {
        std::string row;
        for (int i = 0; i < n; ++i) {
            row += (i > 0 ? "=" : "") + std::string(values[i] ? values[i] : "");
        }
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    std::vector<std::string> mode, schema;
    sqlite3_exec(db, "PRAGMA journal_mode", collect, &mode, nullptr);
    sqlite3_exec(db, "SELECT sql FROM sqlite_schema", collect, &schema, nullptr);
    sqlite3_exec(db, "SELECT key, value FROM settings ORDER BY key", collect, &view.rows, nullptr);
    sqlite3_close(db);
    view.journalMode = mode.empty() ? "" : mode[0];
    // Kept only when the schema has exactly one entry. A further table or an index, even one
    // SQLite makes by itself, leaves this empty and fails the comparison with kSettingsSchema.
    view.schema = schema.size() == 1 ? schema[0] : "";
    return view;
}

TEST(SettingsStoreTest, EachWriteIsCommittedBeforeTheCallReturns) {
    TempDir dir;
    auto store = OpenClean(dir.path());
    ASSERT_TRUE(store);
    store->SetInt("Level", 3);
    store->SetString("GameOver", "Crash");
    // Read while the store is still open: another connection sees only committed rows, so a write
    // left in an open transaction would be missing here.
    const FileView view = ViewFile(store->File());
    EXPECT_EQ(view.journalMode, "wal");
    EXPECT_EQ(view.schema, kSettingsSchema);
    EXPECT_EQ(view.rows, (std::vector<std::string>{"GameOver=Crash", "Level=3"}));
}

TEST(SettingsStoreTest, WritesNeverCheckpointOnlyCheckpointDoes) {
    TempDir dir;
    auto store = OpenClean(dir.path());
    ASSERT_TRUE(store);
    const std::filesystem::path wal = store->File().string() + "-wal";
    const auto fileSize = std::filesystem::file_size(store->File());
    // Past SQLite's default threshold of 1000 log pages, where it would checkpoint by itself.
    for (int i = 0; i < 1100; ++i) {
        store->SetInt("TotalEarning", i);
    }
    EXPECT_EQ(std::filesystem::file_size(store->File()), fileSize);
    // Each committed write adds at least one page to the log, so 1100 of them take more than 1000
    // pages of 4096 bytes.
    EXPECT_GT(std::filesystem::file_size(wal), 1000u * 4096u);

    EXPECT_EQ(store->Checkpoint(SettingsStore::CheckpointMode::Passive), "");
    EXPECT_EQ(store->Checkpoint(SettingsStore::CheckpointMode::Truncate), "");
    // In SQLite a passive checkpoint leaves the log file at its length and a truncating one cuts
    // it to nothing, so the size is checked only after the second call.
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    // With the log empty, the row can only come from the main file, and it holds the loop's last
    // value.
    EXPECT_EQ(ViewFile(store->File()).rows, (std::vector<std::string>{"TotalEarning=1099"}));
}

TEST(SettingsStoreTest, AWriteThatCannotBeSavedIsKeptForTheRunAndReported) {
    TempDir dir;
    auto store = OpenClean(dir.path());
    ASSERT_TRUE(store);
    store->SetFloat("speed", 1.5f);
    // SQLite turns a bound NaN into NULL, so the file cannot hold this value as a float.
    store->SetFloat("speed", std::nanf(""));
    EXPECT_TRUE(std::isnan(store->GetFloat("speed")));
    std::vector<std::string> warnings = store->TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"speed\""), std::string::npos) << warnings[0];
    // Taking the warnings also empties the list, so a second call has nothing to report.
    EXPECT_TRUE(store->TakeWarnings().empty());

    store->Close();
    // After Close the value lives in memory only: it reads back as 1, and one warning says that it
    // was not saved.
    store->SetInt("late", 1);
    EXPECT_EQ(store->GetInt("late"), 1);
    EXPECT_EQ(store->TakeWarnings().size(), 1u);

    // The old store object still exists while this opens the folder, but the Close above has
    // already let go of the file.
    store = OpenClean(dir.path());
    EXPECT_EQ(store->GetFloat("speed"), 1.5f);  // the last value the file took
    EXPECT_EQ(store->GetInt("late", -1), -1);
}

}  // namespace
}  // namespace od
