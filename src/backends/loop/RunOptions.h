#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/SceneDirector.h"
#include "platform/SceneObject.h"

namespace od::loop {

// The game's content as the runner needs it: the scene list and a way to build scenes and
// templates (the scene loader provides it).
struct Content {
    std::string firstScene;
    std::function<bool(std::string_view)> knows;
    engine::SceneDirector::Builder build;
    std::function<SceneObject*(std::string_view)> buildTemplate;
};

struct RunOptions {
    std::filesystem::path dataDir;
    std::string scene;  // start here instead of the first scene
    std::optional<std::filesystem::path> scenario;
    std::optional<std::string> scenarioText;  // the scenario itself; `scenario` then only names it
    std::optional<long> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    std::uint32_t seed = 0;
    std::optional<std::filesystem::path> logFile;
    std::optional<std::filesystem::path> audioOut;  // headless: the mix as a WAVE file
};

}  // namespace od::loop
