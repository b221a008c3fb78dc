#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/scene/SceneDirector.h"
#include "platform/SceneObject.h"

namespace od::headless {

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
};

// Exit status: 0 success, 1 a scenario expectation failed, 2 bad arguments or content.
int RunHeadless(const RunOptions& options, const Content& content, std::ostream& out,
                std::ostream& err);

}  // namespace od::headless
