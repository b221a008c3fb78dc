#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "backends/loop/RunOptions.h"

namespace od {

// Where the content is: --assets when given; for a binary inside the build tree, the source
// tree it was built from; for an installed one, ../share/overdrive/assets beside it and nothing
// else. `error` (one line, naming the folder looked in) when an installed binary has none.
struct AssetsLocation {
    std::filesystem::path root;
    std::string error;
};
AssetsLocation LocateAssets(const std::string& assetsOption, const char* argv0);

// The scene list and builders of the content folder, or nothing with one line in `error`.
std::optional<loop::Content> OpenContent(const std::string& assetsOption, const char* argv0,
                                             std::string& error);

// Builds every scene and template once; "" or the first error.
std::string CheckContent(const std::string& assetsOption, const char* argv0);

}  // namespace od
