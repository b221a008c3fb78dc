#include "engine/store/SettingsFile.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "engine/store/PageSalvage.h"
#include "engine/store/SqliteHandle.h"

namespace od {
namespace {

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

std::string_view TypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "integer";
        case SQLITE_FLOAT:
            return "real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "blob";
        default:
            return "null";
    }
}

SqliteStatement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    return SqliteStatement(statement);
}

StoredField FieldOf(sqlite3_stmt* statement, int column) {
    StoredField field;
    field.type = sqlite3_column_type(statement, column);
    if (field.type == SQLITE_INTEGER) field.integer = sqlite3_column_int64(statement, column);
    if (field.type == SQLITE_FLOAT) field.real = sqlite3_column_double(statement, column);
    if (field.type == SQLITE_TEXT || field.type == SQLITE_BLOB) {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        field.bytes.assign(data != nullptr ? data : "",
                           static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    return field;
}

// One row of the settings table, either as an entry or as the reason it cannot be one.
struct RowReading {
    std::optional<SettingValue> value;
    std::string problem;
};

RowReading ReadRow(const StoredField& key, const StoredField& kindField,
                   const StoredField& stored) {
    RowReading reading;
    if (key.type != SQLITE_TEXT) {
        reading.problem = "a key stored as " + std::string(TypeName(key.type));
        return reading;
    }
    const std::string quoted = Quote(key.bytes);
    const std::string& kind = kindField.bytes;
    const auto mismatch = [&] {
        return quoted + " (kind " + kind + ", value is " + std::string(TypeName(stored.type)) + ")";
    };
    if (kindField.type != SQLITE_TEXT) {
        reading.problem =
            quoted + " (a kind stored as " + std::string(TypeName(kindField.type)) + ")";
    } else if (kind == "int") {
        if (stored.type != SQLITE_INTEGER) {
            reading.problem = mismatch();
        } else if (stored.integer < INT_MIN || stored.integer > INT_MAX) {
            reading.problem =
                quoted + " (kind int, value " + std::to_string(stored.integer) + " out of range)";
        } else {
            reading.value = static_cast<int>(stored.integer);
        }
    } else if (kind == "float") {
        const auto narrow = static_cast<float>(stored.real);
        if (stored.type != SQLITE_FLOAT) {
            reading.problem = mismatch();
        } else if (std::isfinite(stored.real) && !std::isfinite(narrow)) {
            reading.problem = quoted + " (kind float, value out of range)";
        } else {
            reading.value = narrow;
        }
    } else if (kind == "string") {
        if (stored.type != SQLITE_TEXT) {
            reading.problem = mismatch();
        } else {
            reading.value = stored.bytes;
        }
    } else {
        reading.problem = quoted + " (unknown kind " + Quote(kind) + ")";
    }
    return reading;
}

// The rows read so far, by key, within the same limits as a salvage from the pages: a crafted
// file can make SQLite return the same long value for row after row.
struct Readings {
    std::map<std::string, RowReading> rows;
    std::size_t bytes = 0;
    bool cut = false;

    // Returns false once the limits are reached.
    bool Add(const StoredField& key, const StoredField& kind, const StoredField& value) {
        // A key seen before keeps its first reading: SQLite's own reads come first and are newest.
        if (rows.count(key.bytes) != 0) return true;
        const std::size_t size = key.bytes.size() + kind.bytes.size() + value.bytes.size();
        if (rows.size() >= SalvageLimits::kRows || size > SalvageLimits::kBytes - bytes) {
            cut = true;
            return false;
        }
        bytes += size;
        rows.emplace(key.bytes, ReadRow(key, kind, value));
        return true;
    }
};

constexpr std::string_view kTooMuch =
    "it holds more than a settings file can; the rest was left out";

// Reads rows until the end, the first error or the limits; returns SQLite's message, or "".
std::string ScanRows(sqlite3* db, std::string_view sql, Readings& rows) {
    SqliteStatement scan = Prepare(db, sql);
    if (!scan) return sqlite3_errmsg(db);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
        if (!rows.Add(FieldOf(scan.get(), 0), FieldOf(scan.get(), 1), FieldOf(scan.get(), 2)))
            return std::string(kTooMuch);
    }
    return rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db));
}

// Rows SQLite could not reach, read from the pages of the main file (only for our layout, whose
// table is the file's one index b-tree). A log beside the file may
// hold newer versions of some pages, so these only fill in keys SQLite did not return.
void AddRowsFromPages(sqlite3* db, std::uint32_t rootPage, Readings& rows) {
    const char* name = sqlite3_db_filename(db, "main");
    if (name == nullptr || *name == '\0') return;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(name, ec);
    if (ec || size > SalvageLimits::kFileBytes) {
        rows.cut = true;
        return;
    }
    std::ifstream in(name, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SalvagedRows salvaged = ReadIndexRows(file, rootPage);
    rows.cut = rows.cut || salvaged.cut;
    for (const StoredRow& row : salvaged.rows) {
        if (row.size() == 3 && !rows.Add(row[0], row[1], row[2])) return;
    }
}

struct SchemaReading {
    std::string error;  // SQLite's message when the schema could not be read
    int objects = 0;
    std::optional<std::string> tableSql;
    std::uint32_t rootPage = 0;
    std::string stranger;  // the first object that is neither the table nor SQLite's own for it
};

// SQLite's own objects that may come with the table: the index of its key, and the tables
// ANALYZE fills.
bool SqlitesOwn(std::string_view type, std::string_view name, bool hasSql) {
    if (type == "index" && !hasSql && name.starts_with("sqlite_autoindex_settings_")) return true;
    return type == "table" && (name == "sqlite_stat1" || name == "sqlite_stat4");
}

SchemaReading ReadSchema(sqlite3* db) {
    SchemaReading reading;
    SqliteStatement schema = Prepare(db, "SELECT type, name, sql, rootpage FROM sqlite_schema");
    if (!schema) {
        reading.error = sqlite3_errmsg(db);
        return reading;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        ++reading.objects;
        const std::string_view type = ColumnText(schema.get(), 0);
        const std::string_view name = ColumnText(schema.get(), 1);
        const bool hasSql = sqlite3_column_type(schema.get(), 2) != SQLITE_NULL;
        if (type == "table" && name == "settings" && !reading.tableSql) {
            reading.tableSql = std::string(ColumnText(schema.get(), 2));
            reading.rootPage = static_cast<std::uint32_t>(sqlite3_column_int64(schema.get(), 3));
        } else if (!SqlitesOwn(type, name, hasSql) && reading.stranger.empty()) {
            // A trigger or view could change what is read or written behind the game's back.
            reading.stranger = std::string(type) + " " + Quote(name);
        }
    }
    if (rc != SQLITE_DONE) reading.error = sqlite3_errmsg(db);
    return reading;
}

void SetWritableSchema(sqlite3* db, bool on) {
    sqlite3_exec(db, on ? "PRAGMA writable_schema=ON" : "PRAGMA writable_schema=OFF", nullptr,
                 nullptr, nullptr);
}

// The first problem integrity_check finds, or "".
std::string IntegrityProblem(sqlite3* db) {
    SqliteStatement check = Prepare(db, "PRAGMA integrity_check(1)");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return sqlite3_errmsg(db);
    std::string_view verdict = ColumnText(check.get(), 0);
    if (verdict == "ok") return {};
    constexpr std::string_view kPrefix = "*** in database main ***\n";
    if (verdict.starts_with(kPrefix)) verdict.remove_prefix(kPrefix.size());
    std::string problem(verdict);
    std::replace(problem.begin(), problem.end(), '\n', ' ');
    return problem;
}

// Everything ReadSettingsFile reports, once the schema could be read.
void ReadTable(sqlite3* db, const SchemaReading& schema, SettingsFileContents& result) {
    const auto note = [&](std::string problem) {
        if (result.damage.empty()) result.damage = std::move(problem);
    };
    if (schema.objects == 0) {
        result.fresh = result.damage.empty();
        return;
    }
    if (!schema.tableSql) {
        note("it holds no settings table");
        return;
    }
    const bool ourLayout = *schema.tableSql == kSettingsSchema;
    if (!ourLayout) note("its settings table has another layout");
    if (!schema.stranger.empty()) {
        note("it holds an object besides the settings table: " + schema.stranger);
    }
    note(IntegrityProblem(db));

    // A damaged page ends a scan: read from both ends, then whatever the pages still hold.
    Readings rows;
    const std::string scanError =
        ScanRows(db, "SELECT key, kind, value FROM settings ORDER BY key", rows);
    if (!scanError.empty()) {
        note(scanError);
        ScanRows(db, "SELECT key, kind, value FROM settings ORDER BY key DESC", rows);
        if (ourLayout && schema.stranger.empty()) AddRowsFromPages(db, schema.rootPage, rows);
    }
    if (rows.cut) note(std::string(kTooMuch));
    for (auto& [key, reading] : rows.rows) {
        if (reading.value) {
            result.entries.push_back({key, std::move(*reading.value)});
        } else {
            result.badRows.push_back(std::move(reading.problem));
        }
    }
}

}  // namespace

SettingsFileContents ReadSettingsFile(sqlite3* db) {
    SettingsFileContents result;
    SchemaReading schema = ReadSchema(db);
    if (schema.error.empty()) {
        ReadTable(db, schema, result);
        return result;
    }
    result.damage = schema.error;
    // SQLite refuses a file shorter than its header says before reading any of it; with the
    // schema writable it takes the pages that are there.
    SetWritableSchema(db, true);
    schema = ReadSchema(db);
    if (schema.error.empty()) ReadTable(db, schema, result);
    SetWritableSchema(db, false);
    return result;
}

std::string ConfigureForWriting(sqlite3* db) {
    SqliteStatement journal = Prepare(db, "PRAGMA journal_mode=WAL");
    if (!journal || sqlite3_step(journal.get()) != SQLITE_ROW) return sqlite3_errmsg(db);
    if (ColumnText(journal.get(), 0) != "wal") {
        return "the file refuses the WAL journal (mode " +
               std::string(ColumnText(journal.get(), 0)) + ")";
    }
    journal.reset();
    if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(db);
    }
    sqlite3_wal_autocheckpoint(db, 0);
    // Only this process writes; a wait can come only from a reader that is recovering the log.
    sqlite3_busy_timeout(db, 1000);
    return {};
}

std::string CreateSettingsTable(sqlite3* db) {
    const std::string sql(kSettingsSchema);
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(db);
    }
    return {};
}

SqliteStatement PrepareWriteEntry(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, kWriteEntrySql.data(), static_cast<int>(kWriteEntrySql.size()),
                       SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return SqliteStatement(statement);
}

int WriteEntry(sqlite3_stmt* write, std::string_view key, const SettingValue& value) {
    // A null pointer would bind SQL NULL, not an empty string.
    const char* keyText = key.data() != nullptr ? key.data() : "";
    sqlite3_bind_text64(write, 1, keyText, key.size(), SQLITE_STATIC, SQLITE_UTF8);
    const std::string_view kind = KindName(KindOf(value));
    sqlite3_bind_text(write, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(write, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(write, 3, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text64(write, 3, s.c_str(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    const int rc = sqlite3_step(write);
    sqlite3_reset(write);
    return rc;
}

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

namespace {

// A file URI for SQLite: the characters a URI gives a meaning to are escaped.
std::string FileUri(const std::string& file) {
    std::string uri = "file:";
    for (const char c : file) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '%' || c == '?' || c == '#' || byte < 0x21 || byte >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

bool Writable(const std::filesystem::path& path) {
    return access(path.c_str(), W_OK) == 0;
}

}  // namespace

bool NeedsPrivateCopy(const std::string& file) {
    const std::filesystem::path path(file);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ec;
    const bool hasLog = std::filesystem::file_size(file + "-wal", ec) > 0 && !ec;
    return hasLog && !(Writable(path) && Writable(folder));
}

int OpenSettingsFileForReading(const std::string& file, sqlite3** db) {
    const std::filesystem::path path(file);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (Writable(path) && Writable(folder)) {
        const int rc =
            sqlite3_open_v2(file.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            // Nor may closing fold the log into the file: a reader leaves the file as it found it.
            sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            return sqlite3_exec(*db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
        }
        sqlite3_close(*db);
        *db = nullptr;
    }
    // A store we may not write. Without a log beside it, nothing can change it while we read
    // (no game can write there either), and SQLite reads it only when told so: it would want to
    // create the log's index file otherwise. With a log, the caller reads a copy (see
    // NeedsPrivateCopy).
    return sqlite3_open_v2((FileUri(file) + "?immutable=1").c_str(), db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
}

}  // namespace od
