#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

namespace od {

// One column value as the file keeps it.
struct StoredField {
    int type =
        SQLITE_NULL;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    std::int64_t integer = 0;
    double real = 0.0;
    std::string bytes;  // the text or blob
};

using StoredRow = std::vector<StoredField>;

// How much a salvage may take from any file, however it is crafted: a settings file holds a few
// dozen short rows, so these are far above any real one.
struct SalvageLimits {
    static constexpr std::size_t kFileBytes = 16u << 20;  // a larger file is not read by pages
    static constexpr std::size_t kRows = 100000;
    static constexpr std::size_t kCells = 4 * kRows;  // looked at, whether they read or not
    static constexpr std::size_t kBytes = 16u << 20;  // of every row's fields together
};

struct SalvagedRows {
    std::vector<StoredRow> rows;
    bool cut = false;  // a limit was reached: rows beyond it were left out
};

// Every row of the index b-tree that starts at rootPage (the way SQLite keeps a table without
// rowids), read straight from the bytes of a database file whose only index b-tree it is.
// SQLite gives up on a table at its first bad page; this skips a missing or malformed page and
// also reads index pages that lost their parent, so a damaged file still yields every row that
// is intact. Each page is read at most once, as a tree page or as part of one overflow chain
// (a chain that runs into a page read before, itself included, is dropped), and the rows stop at
// the limits above, so time and memory stay in proportion to the file.
SalvagedRows ReadIndexRows(std::string_view file, std::uint32_t rootPage);

}  // namespace od
