#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loader/AssetFiles.h"
#include "engine/loader/BuildList.h"
#include "engine/loader/LoadError.h"
#include "engine/loader/ParsedFiles.h"
#include "engine/loader/TemplateLibrary.h"
#include "engine/scene/World.h"

namespace od::engine {

// The game's scenes, opened on an assets folder: knows the build list, parses each scene file
// once, and builds scenes into a World all or nothing.
class SceneLibrary {
public:
    // Reads and checks scenes/build.json; nullptr with *error set when the list is bad.
    static std::unique_ptr<SceneLibrary> Open(AssetFiles files, LoadError* error);

    const std::string& firstScene() const { return list_.first; }
    // In build-list order.
    std::vector<std::string> sceneNames() const;
    bool HasScene(std::string_view name) const { return list_.Find(name) != nullptr; }

    // Builds every object of the scene and hands the roots to the world's scene `sceneSlot`.
    // On an error nothing is added to the world.
    std::optional<LoadError> Build(std::string_view sceneName, World& world, int sceneSlot);
    // The same, but the roots stay detached and go to *roots.
    std::optional<LoadError> BuildDetached(std::string_view sceneName, World& world,
                                           std::vector<SceneObject*>* roots);
    // Builds every scene of the list and every template into a scratch world and throws the
    // objects away again: the first error, if any. No component notification runs.
    std::optional<LoadError> Check();

    TemplateLibrary& templates() { return templates_; }

private:
    explicit SceneLibrary(AssetFiles files) : files_(std::move(files)) {}

    ParsedFiles files_;
    BuildList list_;
    TemplateLibrary templates_{files_};
};

}  // namespace od::engine
