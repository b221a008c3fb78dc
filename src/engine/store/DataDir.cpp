#include "engine/store/DataDir.h"

#include <cstdlib>
#include <system_error>

namespace od {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

DataDirResult ChooseDataDir(const DataDirInputs& inputs) {
    if (!inputs.overrideDir.empty()) return {inputs.overrideDir, {}};
    // The XDG rules say a relative value is invalid and must be ignored.
    const std::filesystem::path xdg = inputs.xdgDataHome;
    if (!xdg.empty() && xdg.is_absolute()) return {xdg / "overdrive", {}};
    if (!inputs.home.empty()) {
        return {std::filesystem::path(inputs.home) / ".local" / "share" / "overdrive", {}};
    }
    return {{},
            "cannot choose a data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir"};
}

DataDirResult ResolveDataDir(std::string_view overrideDir) {
    DataDirResult chosen = ChooseDataDir(
        {std::string(overrideDir), Environment("XDG_DATA_HOME"), Environment("HOME")});
    if (!chosen.error.empty()) return chosen;

    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(chosen.path, ec);
    if (!ec) chosen.path = absolute;
    std::filesystem::create_directories(chosen.path, ec);
    if (ec || !std::filesystem::is_directory(chosen.path, ec)) {
        const std::string why = ec ? ec.message() : "it is not a folder";
        return {{}, "cannot use the data folder " + chosen.path.string() + ": " + why};
    }
    return chosen;
}

}  // namespace od
