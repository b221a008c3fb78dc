#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SettingValue.h"

// Putting a rebuilt settings file in the place of a damaged one so that a kill or a power cut at
// any moment leaves either the damaged files as they were or the complete rebuilt file, and the
// next start finishes what was cut short. The steps:
//   1. the rebuilt file is written beside the damaged one and synced, with the folder;
//   2. a marker naming the aside name is written, synced and renamed into place: from here on
//      the swap is decided;
//   3. the damaged file's log and other companions, then the file itself, are renamed to the
//      aside name, then the rebuilt file to the file's name, the folder synced after each;
//   4. the marker is removed.
// A start that finds the marker redoes step 3 from where it stopped (each rename either happened
// or did not), then step 4. Without the marker the damaged files are untouched and the repair is
// simply done again.
namespace od {

// A new store where there is none: the empty settings table, in the log's journal mode, built
// whole under a temporary name and renamed into place, with no sync: a cut before SyncStore
// leaves no store, an empty file or the empty store (a torn one at worst, which the next start
// sets aside like any damaged file), and nothing was stored in it yet. Returns an error, or "".
std::string CreateStore(const std::filesystem::path& file);
// Makes a store CreateStore made durable, the file and then the folder's entry of it: due before
// the first write is acknowledged. Returns an error, or "".
std::string SyncStore(const std::filesystem::path& file);

// Finishes a repair that was cut short, if the marker says there is one. Returns an error, or
// "". `notice` gets a line for the log when something was finished.
std::string FinishInterruptedRepair(const std::filesystem::path& file, std::string& notice);

// Steps 1 to 4 with the given entries; `aside` gets the damaged file's new name. Returns an
// error, or "".
std::string ReplaceDamaged(const std::filesystem::path& file,
                           const std::vector<SettingEntry>& salvaged, std::filesystem::path& aside);

}  // namespace od
