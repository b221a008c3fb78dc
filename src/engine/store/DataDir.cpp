/*
 * Picks the game's data and log folders and makes sure they exist. The Choose functions only work
 * out a path from the strings they are given, while the Resolve functions read the environment and
 * pass the choice to Create. A failure travels as the error text beside an empty path, so look at
 * the error before using the path.
 */
#include "engine/store/DataDir.h"

#include <cstdlib>
#include <system_error>

namespace od {
namespace {

// An unset variable and an empty one both come back as an empty string, since getenv returns null
// for the first.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// $XDG_<KIND>_HOME/overdrive, else $HOME/<fallback>/overdrive.
std::filesystem::path ChooseXdgFolder(const std::string& xdgValue, const std::string& home,
                                      const char* homeFallback) {
    // The XDG rules say a relative value is invalid and must be ignored.
    const std::filesystem::path xdg = xdgValue;
    if (!xdg.empty() && xdg.is_absolute()) return xdg / "overdrive";
    // With xdgValue "data" and home "/home/u", the relative value is passed over and the data
    // folder becomes /home/u/.local/share/overdrive.
    if (!home.empty()) return std::filesystem::path(home) / homeFallback / "overdrive";
    return {};
}

// Makes the chosen folder absolute and creates it.
DataDirResult Create(DataDirResult chosen, const char* what) {
    // A failed choice passes through untouched, so its own message reaches the caller and nothing
    // is created.
    if (!chosen.error.empty()) return chosen;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(chosen.path, ec);
    // If no absolute form can be found, the path stays as chosen and the next step decides whether
    // it is usable.
    if (!ec) chosen.path = absolute;
    std::filesystem::create_directories(chosen.path, ec);
    if (ec || !std::filesystem::is_directory(chosen.path, ec)) {
        const std::string why = ec ? ec.message() : "it is not a folder";
        return {{}, std::string("cannot use the ") + what + " " + chosen.path.string() + ": " + why};
    }
    return chosen;
}

}  // namespace

DataDirResult ChooseDataDir(const DataDirInputs& inputs) {
    if (!inputs.overrideDir.empty()) return {inputs.overrideDir, {}};
    auto dir = ChooseXdgFolder(inputs.xdgDataHome, inputs.home, ".local/share");
    if (!dir.empty()) return {dir, {}};
    return {{},
            "cannot choose a data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir"};
}

DataDirResult ResolveDataDir(std::string_view overrideDir) {
    return Create(ChooseDataDir({std::string(overrideDir), Environment("XDG_DATA_HOME"),
                                 Environment("HOME")}),
                  "data folder");
}

DataDirResult ChooseStateDir(const std::string& xdgStateHome, const std::string& home) {
    auto dir = ChooseXdgFolder(xdgStateHome, home, ".local/state");
    if (!dir.empty()) return {dir, {}};
    return {{}, "cannot choose a folder for the log: neither XDG_STATE_HOME nor HOME is set"};
}

DataDirResult ResolveStateDir() {
    return Create(ChooseStateDir(Environment("XDG_STATE_HOME"), Environment("HOME")),
                  "log folder");
}

}  // namespace od
