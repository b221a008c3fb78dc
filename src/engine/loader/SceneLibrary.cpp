/*
 * Turns entries of the build list into objects of a World. Build and Check both go through
 * BuildDetached, which looks the entry up by name, runs one SceneBuilder over its file and returns
 * roots that belong to no scene yet. Build then attaches them, while Check discards them. An empty
 * optional means success throughout.
 */
#include "engine/loader/SceneLibrary.h"

#include "engine/loader/SceneBuilder.h"

namespace od::engine {

std::unique_ptr<SceneLibrary> SceneLibrary::Open(AssetFiles files, LoadError* error) {
    std::unique_ptr<SceneLibrary> library(new SceneLibrary(std::move(files)));
    auto failure = CatchingExceptions([&]() -> std::optional<LoadError> {
        LoadError listError;
        if (!BuildList::Read(library->files_, &library->list_, &listError)) return listError;
        return std::nullopt;
    });
    if (failure) {
        *error = std::move(*failure);
        // Dropping the library here means a caller never holds one whose list was only partly
        // read.
        return nullptr;
    }
    return library;
}

std::vector<std::string> SceneLibrary::sceneNames() const {
    std::vector<std::string> names;
    for (const BuildList::Entry& e : list_.scenes)
        names.push_back(e.name);
    return names;
}

std::optional<LoadError> SceneLibrary::BuildDetached(std::string_view sceneName, World& world,
                                                     std::vector<SceneObject*>* roots) {
    return CatchingExceptions([&]() -> std::optional<LoadError> {
        const BuildList::Entry* entry = list_.Find(sceneName);
        if (!entry) {
            // An unknown name has no scene file to point at, so the error names the build list
            // instead.
            return LoadError{
                std::string(BuildList::kFolder) + "/" + std::string(BuildList::kFileName), 0, 0,
                "no scene named " + Quoted(sceneName)};
        }
        SceneBuilder builder(files_, world);
        // On failure the builder still owns its roots and discards them as it goes out of scope,
        // leaving *roots untouched.
        if (!builder.AddScene(entry->file) || !builder.Finish()) return builder.error();
        *roots = builder.TakeRoots();
        return std::nullopt;
    });
}

std::optional<LoadError> SceneLibrary::Build(std::string_view sceneName, World& world,
                                             int sceneSlot) {
    std::vector<SceneObject*> roots;
    if (auto error = BuildDetached(sceneName, world, &roots)) return error;
    world.AttachRoots(roots, sceneSlot);
    return std::nullopt;
}

std::optional<LoadError> SceneLibrary::Check() {
    World scratch;
    for (const BuildList::Entry& entry : list_.scenes) {
        std::vector<SceneObject*> roots;
        if (auto error = BuildDetached(entry.name, scratch, &roots)) return error;
        // Taken roots no longer belong to the builder, so they must be discarded by hand before
        // the next entry.
        for (SceneObject* root : roots)
            scratch.DiscardDetached(root);
    }
    for (const std::string& name : templates_.names()) {
        LoadError error;
        SceneObject* root = templates_.BuildDetached(name, scratch, &error);
        if (!root) return error;
        scratch.DiscardDetached(root);
    }
    return std::nullopt;
}

}  // namespace od::engine
