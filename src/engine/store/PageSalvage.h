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

// Every row of the index b-tree that starts at rootPage (the way SQLite keeps a table without
// rowids), read straight from the bytes of a database file whose only index b-tree it is.
// SQLite gives up on a table at its first bad page; this skips a missing or malformed page and
// also reads index pages that lost their parent, so a damaged file still yields every row that
// is intact.
std::vector<StoredRow> ReadIndexRows(std::string_view file, std::uint32_t rootPage);

}  // namespace od
