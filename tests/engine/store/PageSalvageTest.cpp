/*
 * Compares the rows that ReadIndexRows digs out of the raw bytes of a store with those SQLite
 * reads from the same file, then feeds it damaged copies. SoundFile writes the store, closes it,
 * and keeps its bytes, the root page of the settings table and the expected rows. Both sides pass
 * through Describe, so rows are compared as plain strings.
 */
#include "engine/store/PageSalvage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <random>

#include "TempDir.h"
#include "engine/store/SettingsStore.h"

namespace od {
namespace {

std::string Describe(const StoredRow& row) {
    std::string text;
    for (const StoredField& field : row) {
        // The type goes in front so that equal-looking values differ: integer 1 gives "1:1|" and
        // text "1" gives "3:1|". A null gives just its type.
        text += std::to_string(field.type) + ":";
        if (field.type == SQLITE_INTEGER) text += std::to_string(field.integer);
        if (field.type == SQLITE_FLOAT) text += std::to_string(field.real);
        if (field.type == SQLITE_TEXT || field.type == SQLITE_BLOB) text += field.bytes;
        text += "|";
    }
    return text;
}

// A closed store whose values use every integer width, a float, and a string long enough to
// spill onto overflow pages.
struct SoundFile {
    TempDir dir;
    std::string bytes;
    std::uint32_t rootPage = 0;
    std::vector<std::string> rows;  // as SQLite reads them, in key order

    SoundFile() {
        {
            // The inner block closes the store before the file is read, so the rows are in
            // progress.db itself and not in a log beside it.
            auto store = SettingsStore::Open(dir.path()).store;
            // The values sit at the edges of the stored widths: 127 fits one byte and 128 needs
            // two, while 8388608 is 2^23, one more than three signed bytes can hold.
            const int ints[] = {0,     1,       -1,       127,     128,    -129,
                                32767, 8388608, -8388609, INT_MAX, INT_MIN};
            for (const int i : ints) {
                store->SetInt("int " + std::to_string(i), i);
            }
            store->SetFloat("float", -2.75f);
            store->SetString("empty", "");
            // The different ending shows whether the last overflow page was read too; a run of x
            // alone could hide a wrong tail.
            store->SetString("long", std::string(10000, 'x') + "end");
        }
        const std::filesystem::path file = dir.path() / "progress.db";
        bytes = ReadBytes(file);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name='settings'", -1,
                           &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) rootPage = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings ORDER BY key", -1, &statement,
                           nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            StoredRow row(3);
            for (int c = 0; c < 3; ++c) {
                // The type is asked for first, because SQLite leaves it undefined once a value has
                // been converted by the calls below.
                row[c].type = sqlite3_column_type(statement, c);
                row[c].integer = sqlite3_column_int64(statement, c);
                row[c].real = sqlite3_column_double(statement, c);
                if (row[c].type == SQLITE_TEXT) {
                    row[c].bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                }
            }
            rows.push_back(Describe(row));
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
};

TEST(PageSalvageTest, ReadsTheSameRowsAsSqliteFromASoundFile) {
    SoundFile sound;
    // Page 1 holds the schema, so a table's root lies beyond it. A failed lookup leaves 0 and
    // stops here too.
    ASSERT_GT(sound.rootPage, 1u);
    std::vector<std::string> read;
    for (const StoredRow& row : ReadIndexRows(sound.bytes, sound.rootPage).rows) {
        read.push_back(Describe(row));
    }
    // Sorting both lists makes the test compare the rows found, not the order in which pages were
    // walked.
    std::sort(read.begin(), read.end());
    std::vector<std::string> want = sound.rows;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(read, want);
}

TEST(PageSalvageTest, SurvivesScribbledAndCutFiles) {
    SoundFile sound;
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 rng(3);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = sound.bytes;
        const int scribbles = 1 + static_cast<int>(rng() % 40);
        for (int i = 0; i < scribbles; ++i) {
            bytes[rng() % bytes.size()] = static_cast<char>(rng());
        }
        // Every third round also cuts the file, to anything from no bytes to one short of full
        // length.
        if (round % 3 == 0) bytes.resize(rng() % bytes.size());
        // Nothing to check but that it returns; the sanitizer build watches every read.
        const std::vector<StoredRow> rows = ReadIndexRows(bytes, sound.rootPage).rows;
        // Damaged page links may make rows turn up more than once, but the total stays bounded: 14
        // stored rows allow at most 140.
        EXPECT_LE(rows.size(), 10 * sound.rows.size());
    }
}

}  // namespace
}  // namespace od
