#pragma once

#include <filesystem>

// What the disk under one folder would hold after a power cut: every file as it was at its last
// sync (empty when it was never synced), under the names the folder had at its last sync, so
// writes since a sync are lost and renames and removals not yet synced are undone. The file
// operations of this process on that folder are counted, and the process can be ended just
// before one of them, as a kill or as a power cut.
namespace od::crash {

enum class Cut {
    None,      // count only
    Kill,      // SIGKILL before operation `at`; the folder keeps what was done before it
    PowerCut,  // the same, after writing what the disk would hold to `image`
};

// Starts watching `folder` (its files as they are now count as on the disk). From here on the
// operations on it are numbered from 1.
void Watch(const std::filesystem::path& folder, Cut cut, long at,
           const std::filesystem::path& image = {});
// The operations counted since Watch.
long Operations();

}  // namespace od::crash
