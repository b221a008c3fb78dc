#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <random>

#include "TempDir.h"
#include "engine/store/SettingsFile.h"
#include "engine/store/SettingsStore.h"

namespace od {
namespace {

namespace fs = std::filesystem;

using Contents = std::map<std::string, std::string>;  // key -> string value

void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_free(message);
    sqlite3_close(db);
}

// A sound store holding the given strings, closed, so it is one file with no log.
void MakeStore(const fs::path& dir, const Contents& contents) {
    OpenResult opened = SettingsStore::Open(dir);
    ASSERT_TRUE(opened.store) << opened.error;
    for (const auto& [key, value] : contents) {
        opened.store->SetString(key, value);
    }
}

Contents ManyLongEntries() {
    Contents contents;
    for (int i = 0; i < 400; ++i) {
        contents["key" + std::to_string(1000 + i)] =
            std::string(200, static_cast<char>('a' + i % 26));
    }
    return contents;
}

// The one file moved aside, or an empty path when there is not exactly one.
fs::path MovedAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(dir)) {
        const std::string name = item.path().filename().string();
        const bool companion =
            name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("progress.db.corrupt-") && !companion) found.push_back(item.path());
    }
    return found.size() == 1 ? found[0] : fs::path();
}

struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> damage;
    const char* noticeSays;
    Contents survivors;   // entries that must come through, with their values
    std::size_t atLeast;  // how many entries must come through in all
    Contents original;    // what a surviving entry may hold; survivors when empty
};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CorruptFileTest : public ::testing::TestWithParam<Case> {};

TEST_P(CorruptFileTest, IsMovedAsideWithOneLineAndItsReadableRowsKept) {
    const Case& c = GetParam();
    TempDir dir;
    const fs::path file = dir.path() / std::string(kSettingsFileName);
    c.damage(dir.path());
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
    const std::string damagedBytes = ReadBytes(file);

    OpenResult opened = SettingsStore::Open(dir.path());
    ASSERT_TRUE(opened.store) << opened.error;
    ASSERT_EQ(opened.notices.size(), 1u);
    const std::string& notice = opened.notices[0];
    EXPECT_EQ(notice.find('\n'), std::string::npos) << notice;
    EXPECT_NE(notice.find(c.noticeSays), std::string::npos) << notice;

    const fs::path aside = MovedAside(dir.path());
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(notice.find(aside.filename().string()), std::string::npos) << notice;
    EXPECT_EQ(ReadBytes(aside), damagedBytes);

    const Contents& original = c.original.empty() ? c.survivors : c.original;
    std::size_t kept = 0;
    for (const SettingEntry& entry : opened.store->Entries()) {
        ASSERT_TRUE(original.count(entry.key)) << entry.key;
        EXPECT_EQ(std::get<std::string>(entry.value), original.at(entry.key)) << entry.key;
        ++kept;
    }
    EXPECT_GE(kept, c.atLeast);
    for (const auto& [key, value] : c.survivors) {
        EXPECT_EQ(opened.store->GetString(key), value);
    }

    // The new file is a sound store: writes land and the next open has nothing to say.
    opened.store->SetInt("after", 1);
    opened.store.reset();
    OpenResult again = SettingsStore::Open(dir.path());
    ASSERT_TRUE(again.store) << again.error;
    EXPECT_TRUE(again.notices.empty());
    EXPECT_EQ(again.store->GetInt("after"), 1);
    EXPECT_EQ(again.store->Entries().size(), kept + 1);
    EXPECT_EQ(MovedAside(dir.path()), aside);
}

const Contents kGood = {{"good1", "one"}, {"good2", "two"}};

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptFileTest,
    ::testing::Values(
        // Noise where the file should be: nothing to keep.
        Case{"RandomBytes",
             [](const fs::path& dir) {
                 std::mt19937 rng(7);
                 std::string bytes(8192, '\0');
                 for (char& b : bytes) {
                     b = static_cast<char>(rng());
                 }
                 WriteBytes(dir / "progress.db", bytes);
             },
             "could not be read",
             {},
             0,
             {}},
        // The tail of a sound file is gone: the rows before the cut come through.
        Case{"TruncatedFile",
             [](const fs::path& dir) {
                 MakeStore(dir, ManyLongEntries());
                 const fs::path file = dir / "progress.db";
                 fs::resize_file(file, fs::file_size(file) * 6 / 10 + 100);
             },
             "could not be read",
             {},
             200,
             ManyLongEntries()},
        // Pages in the middle of a sound file overwritten: rows on the other pages come through.
        Case{"ScribbledPages",
             [](const fs::path& dir) {
                 MakeStore(dir, ManyLongEntries());
                 std::string bytes = ReadBytes(dir / "progress.db");
                 std::mt19937 rng(11);
                 for (std::size_t at = 5 * 4096; at < 7 * 4096; ++at) {
                     bytes[at] = static_cast<char>(rng());
                 }
                 WriteBytes(dir / "progress.db", bytes);
             },
             "could not be read",
             {},
             350,
             ManyLongEntries()},
        // A table of the right name but not this layout: rows that fit are kept.
        Case{"OtherLayout",
             [](const fs::path& dir) {
                 Exec(dir / "progress.db",
                      "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT, value);"
                      "INSERT INTO settings VALUES('good1', 'string', 'one'), "
                      "('good2', 'string', 'two');");
             },
             "another layout",
             kGood,
             2,
             {}},
        // Some other program's database.
        Case{"NoSettingsTable",
             [](const fs::path& dir) {
                 Exec(dir / "progress.db", "CREATE TABLE scores(name TEXT, points INTEGER);");
             },
             "no settings table",
             {},
             0,
             {}},
        // One row whose value is not of its kind; the rest of the file is fine.
        Case{"OneBadRow",
             [](const fs::path& dir) {
                 MakeStore(dir, kGood);
                 Exec(dir / "progress.db", "INSERT INTO settings VALUES('Level', 'int', 'seven');");
             },
             "\"Level\" (kind int, value is text)",
             kGood,
             2,
             {}},
        // Objects beside the table change what is read or kept behind the game's back: a
        // trigger that forgets a key after every write, an index, a second table.
        Case{"ATrigger",
             [](const fs::path& dir) {
                 MakeStore(dir, kGood);
                 Exec(dir / "progress.db",
                      "CREATE TRIGGER forget AFTER INSERT ON settings BEGIN "
                      "DELETE FROM settings WHERE key = 'UnlockedLevel'; END;");
             },
             "trigger \"forget\"",
             kGood,
             2,
             {}},
        Case{"AnIndex",
             [](const fs::path& dir) {
                 MakeStore(dir, kGood);
                 Exec(dir / "progress.db", "CREATE INDEX by_kind ON settings(kind);");
             },
             "index \"by_kind\"",
             kGood,
             2,
             {}},
        Case{"ASecondTable",
             [](const fs::path& dir) {
                 MakeStore(dir, kGood);
                 Exec(dir / "progress.db", "CREATE TABLE extra(x);");
             },
             "table \"extra\"",
             kGood,
             2,
             {}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace od
