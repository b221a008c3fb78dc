#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "backends/headless/HeadlessRunner.h"

namespace od {

// Where the content is: --assets when given; next to an installed binary
// (../share/overdrive/assets); else the source tree the binary was built from.
std::filesystem::path FindAssets(const std::string& assetsOption, const char* argv0);

// The scene list and builders of the content folder, or nothing with one line in `error`.
std::optional<headless::Content> OpenContent(const std::string& assetsOption, const char* argv0,
                                             std::string& error);

// Builds every scene and template once; "" or the first error.
std::string CheckContent(const std::string& assetsOption, const char* argv0);

}  // namespace od
