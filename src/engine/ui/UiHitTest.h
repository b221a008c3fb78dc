#pragma once

#include "engine/scene/World.h"
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace od::engine {

// The topmost live element under a screen point whose component `accepts` takes (a Button, a
// Toggle, DragEvents): elements of higher-sorted canvases first, then those later in the
// hierarchy (drawn over the earlier ones). nullptr when none.
Component* TopElementAt(const World& world, Vector2 point, Vector2 screen,
                        bool (*accepts)(const Component&));

template <class T>
T* TopElementAt(const World& world, Vector2 point, Vector2 screen) {
    return static_cast<T*>(TopElementAt(world, point, screen, [](const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }));
}

}  // namespace od::engine
