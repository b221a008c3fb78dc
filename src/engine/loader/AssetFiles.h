#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace od::engine {

// The game's content files: a folder on disk (holding scenes/ and templates/), or the same
// layout held in memory (tests, the fuzzer). Files are named by folder and plain file name only,
// so no name read from content can reach outside its folder.
class AssetFiles {
public:
    // Anything larger is refused before it is read.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{16} << 20;

    enum class Status { Ok, NotFound, TooLarge, Unreadable, BadName };
    struct Contents {
        Status status = Status::NotFound;
        std::string text;
        std::uintmax_t size = 0;  // bytes, also when too large
    };

    static AssetFiles Folder(std::filesystem::path root);
    // Keyed by "folder/file name", e.g. "scenes/Main Menu.json".
    static AssetFiles InMemory(std::map<std::string, std::string> files);

    // True for a bare file name: not empty, no "/" or "\", no "..", no NUL.
    static bool IsPlainFileName(std::string_view name);

    Contents Read(std::string_view folder, std::string_view fileName) const;
    bool Exists(std::string_view folder, std::string_view fileName) const;
    // The names of the ".json" files directly inside `folder`, sorted.
    std::vector<std::string> List(std::string_view folder) const;

private:
    AssetFiles() = default;

    bool inMemory_ = false;
    std::filesystem::path root_;
    std::map<std::string, std::string, std::less<>> memory_;
};

}  // namespace od::engine
