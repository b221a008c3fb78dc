/*
 * Ties SQLite connections and statements to unique_ptr lifetimes.
 */
#pragma once

#include <memory>

#include <sqlite3.h>

namespace od {

// The v2 close is deferred while statements remain, so either handle may go first.
struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

}  // namespace od
