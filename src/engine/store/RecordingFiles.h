#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace od {

// The recordings of one data folder: DATA/recordings/NAME.rec, each written whole to a
// temporary file, synced, and renamed over the old one, so a kill leaves one or the other. A
// folder of "" keeps them in memory (stores without a file, tests).
class RecordingFiles {
public:
    static constexpr std::string_view kFolderName = "recordings";
    static constexpr std::string_view kSuffix = ".rec";

    explicit RecordingFiles(std::filesystem::path dataDir);

    // Letters, digits and '-', 1 to 64 of them: a name never reaches outside the folder.
    static bool NameAllowed(std::string_view name);

    bool Save(std::string_view name, const std::vector<std::uint8_t>& bytes);
    std::optional<std::vector<std::uint8_t>> Load(std::string_view name) const;
    void Remove(std::string_view name);
    void RemoveAll();

    // The folder's recordings for the stored settings' current data folder.
    static RecordingFiles& Current();

private:
    std::filesystem::path FileOf(std::string_view name) const;

    std::filesystem::path folder_;  // empty: in memory
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> memory_;
};

}  // namespace od
