#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "support/Recorder.h"

namespace od::test {

// Builds a scene's objects detached, the way the scene loader does, then attaches the roots in
// the order they were made: created and shown run at attach time, not while building.
class SceneSketch {
public:
    explicit SceneSketch(engine::World& world) : world_(world) {}

    SceneObject& Object(std::string name, SceneObject* parent = nullptr, bool active = true) {
        SceneObject* o = world_.CreateDetached(std::move(name));
        if (parent)
            o->transform().SetParent(&parent->transform(), false);
        else
            roots_.push_back(o);
        if (!active) o->SetActive(false);
        return *o;
    }

    template <class T>
    T& Add(SceneObject& object, bool enabled = true) {
        auto* c = static_cast<T*>(world_.AddDetachedComponent(object, std::make_unique<T>()));
        if (!enabled) c->SetEnabled(false);
        return *c;
    }

    // An object named `name` carrying one Recorder (noting under that name).
    Recorder& Recorded(std::string name, SceneObject* parent = nullptr, bool active = true) {
        return Add<Recorder>(Object(std::move(name), parent, active));
    }

    void Attach(int slot) { world_.AttachRoots(roots_, slot); }

private:
    engine::World& world_;
    std::vector<SceneObject*> roots_;
};

}  // namespace od::test
