/*
 * Builds single template instances by name, each through a SceneBuilder of its own.
 * DetachedBuilder wraps BuildDetached for callers that have no World or LoadError at hand.
 */
#include "engine/loader/TemplateLibrary.h"

#include "engine/loader/SceneBuilder.h"
#include "platform/Log.h"

namespace od::engine {

std::vector<std::string> TemplateLibrary::names() const {
    std::vector<std::string> names = files_.files().List(SceneBuilder::kTemplateFolder);
    // The cut is by length alone, so each name needs at least five characters: "coin.json" has
    // nine and keeps four, "coin".
    for (std::string& name : names)
        name.resize(name.size() - 5);  // ".json"
    return names;
}

SceneObject* TemplateLibrary::BuildDetached(std::string_view name, World& world, LoadError* error) {
    SceneObject* root = nullptr;
    auto failure = CatchingExceptions([&]() -> std::optional<LoadError> {
        SceneBuilder builder(files_, world);
        if (!builder.AddTemplate(name) || !builder.Finish()) return builder.error();
        root = builder.TakeRoots().front();
        return std::nullopt;
    });
    if (failure) {
        *error = std::move(*failure);
        return nullptr;
    }
    return root;
}

std::function<SceneObject*(std::string_view)> TemplateLibrary::DetachedBuilder() {
    // The function captures this, so the library must outlive it; the current world is looked up
    // anew on each call.
    return [this](std::string_view name) -> SceneObject* {
        World* world = World::Current();
        if (!world) return nullptr;
        LoadError error;
        SceneObject* root = BuildDetached(name, *world, &error);
        if (!root) Log(error.message());
        return root;
    };
}

}  // namespace od::engine
