#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loader/LoadError.h"
#include "engine/loader/ParsedFiles.h"
#include "engine/scene/World.h"

namespace od::engine {

// The templates of assets/templates (vehicle, coin, checkpoint, ...), built by name.
class TemplateLibrary {
public:
    explicit TemplateLibrary(ParsedFiles& files) : files_(files) {}

    // Every template name (file names without ".json"), sorted.
    std::vector<std::string> names() const;

    // A fresh detached instance (root and subtree) in `world`, or nullptr with *error set and
    // nothing left in the world.
    SceneObject* BuildDetached(std::string_view name, World& world, LoadError* error);

    // What od::InstantiateTemplate calls (see SetTemplateBuilder): a detached instance in the
    // current world, or nullptr after logging why.
    std::function<SceneObject*(std::string_view)> DetachedBuilder();

private:
    ParsedFiles& files_;
};

}  // namespace od::engine
