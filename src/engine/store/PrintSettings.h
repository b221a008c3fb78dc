#pragma once

#include <filesystem>
#include <ostream>

namespace od {

// Prints every stored key of the data folder, sorted by key, one per line:
// KEY<TAB>KIND<TAB>VALUE. Floats in the shortest form that reads back exactly; tabs, newlines,
// carriage returns and backslashes in keys and strings as \t, \n, \r and \\, other control bytes
// and bytes that are not UTF-8 as \xHH, C1 controls and writing-direction marks as \uHHHH. Opens
// the file read-only and takes no lock, so it works while the game runs on the folder, and on a
// store the user may not write. A damaged file is reported on err, its readable keys printed,
// and left as it is.
// Returns 0, or 1 when the file could not be read in full.
int PrintSettings(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace od
