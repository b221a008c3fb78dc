#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Where the game keeps its data: --data-dir when given, else $XDG_DATA_HOME/overdrive, else
// $HOME/.local/share/overdrive. Its log lives in the state folder beside it.
namespace od {

struct DataDirInputs {
    std::string overrideDir;  // --data-dir, empty when not given
    std::string xdgDataHome;  // $XDG_DATA_HOME, empty when unset
    std::string home;         // $HOME, empty when unset
};

struct DataDirResult {
    std::filesystem::path path;  // empty on failure
    std::string error;           // one line, when no folder could be chosen or made
};

// The choice alone, from the given inputs; touches nothing.
DataDirResult ChooseDataDir(const DataDirInputs& inputs);

// Chooses from the environment and the override, then creates the folder if it is missing.
DataDirResult ResolveDataDir(std::string_view overrideDir);

// Where the desktop player keeps its log: $XDG_STATE_HOME/overdrive, else
// $HOME/.local/state/overdrive. The choice alone, then the choice made and created.
DataDirResult ChooseStateDir(const std::string& xdgStateHome, const std::string& home);
DataDirResult ResolveStateDir();

}  // namespace od
