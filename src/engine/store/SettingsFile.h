#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "engine/store/SettingValue.h"
#include "engine/store/SqliteHandle.h"

// The settings file itself: its name, its one table, how a connection that writes it is set up,
// and how much of a file, sound or damaged, can be read back.
namespace od {

inline constexpr std::string_view kSettingsFileName = "progress.db";

// Exactly as SQLite keeps it in the file's schema, so a file's table can be compared with it.
inline constexpr std::string_view kSettingsSchema =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN "
    "('int','float','string')), value ANY NOT NULL) STRICT, WITHOUT ROWID";

inline constexpr std::string_view kWriteEntrySql =
    "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)";

// What a settings file holds, as far as it can be read.
struct SettingsFileContents {
    bool fresh = false;  // the file holds no tables at all: new, or created and never written
    std::string damage;  // why the file is not a sound store; empty when it is one
    std::vector<SettingEntry> entries;  // every readable row that matches its kind, by key
    std::vector<std::string> badRows;   // one description per row that does not match its kind

    bool Sound() const { return damage.empty() && badRows.empty(); }
};

// Reads the schema, checks the file's integrity and every row. Never writes to the file.
SettingsFileContents ReadSettingsFile(sqlite3* db);

// Opens an existing file for reading only, also after a writer was killed: a strictly read-only
// connection cannot rebuild the log's index that such a writer leaves behind, so the file is
// opened for writing with every statement refused (query_only), and only a file we may not
// write is opened read-only. Returns SQLite's code; *db is set either way (close it).
int OpenSettingsFileForReading(const std::string& file, sqlite3** db);

// True for a file we may not write (or in a folder we may not write) that has a log beside it:
// SQLite cannot read those without making the log's index file, so read a copy of both.
bool NeedsPrivateCopy(const std::string& file);

// WAL journal, a sync on every commit, and no checkpoint inside a write: a write must never
// stall a frame, so checkpoints happen only when the engine asks for one. Returns an error, or "".
std::string ConfigureForWriting(sqlite3* db);

// Creates the settings table in an empty file. Returns an error, or "".
std::string CreateSettingsTable(sqlite3* db);

// kWriteEntrySql, prepared to be run many times; null when it cannot be prepared.
SqliteStatement PrepareWriteEntry(sqlite3* db);

// Runs the prepared kWriteEntrySql statement for one entry and resets it; returns SQLite's code.
int WriteEntry(sqlite3_stmt* write, std::string_view key, const SettingValue& value);

// Text as it appears in messages: quoted, with quotes and control characters escaped.
std::string Quote(std::string_view text);

}  // namespace od
