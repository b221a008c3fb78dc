// The platform's find, copy, destroy and keep operations, on the current world.
#include "platform/Objects.h"

#include <functional>

#include "engine/scene/TemplateHook.h"
#include "engine/scene/World.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace od {

namespace {
// Asks for the current world on each call, so nothing here holds on to one that has been replaced.
engine::World* W() { return engine::World::Current(); }
// Empty until SetTemplateBuilder is called; until then InstantiateTemplate returns null.
std::function<SceneObject*(std::string_view)> g_templateBuilder;
}  // namespace

namespace engine {
void SetTemplateBuilder(std::function<SceneObject*(std::string_view)> builder) {
    g_templateBuilder = std::move(builder);
}
}  // namespace engine

SceneObject* FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    if (W()) W()->Visit(false, [&](SceneObject& o) {
        if (o.CompareTag(tag)) found = &o;
        // The visitor's result says whether to go on, so the walk ends at the first match.
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    if (W()) W()->Visit(false, [&](SceneObject& o) {
        if (o.CompareTag(tag)) found.push_back(&o);
        return true;
    });
    return found;
}

// Takes the first matching component of the first object that has one, and null when there is no
// match or no world.
Component* FindObjectOfType(bool (*matches)(const Component&)) {
    Component* found = nullptr;
    if (W()) W()->Visit(false, [&](SceneObject& o) {
        for (const auto& c : o.components()) {
            if (matches(*c)) {
                found = c.get();
                return false;
            }
        }
        return true;
    });
    return found;
}

SceneObject* CreateObject(std::string name) {
    // The new object goes into the slot of the scene active at this moment.
    return W() ? W()->CreateObject(std::move(name), W()->activeSceneSlot()) : nullptr;
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    return W() ? W()->Copy(original, parent) : nullptr;
}

SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent) {
    SceneObject* copy = Instantiate(original, parent);
    if (copy) {
        // The pose is set after the copy has its parent, and these setters take world values, so
        // position and rotation are in world space even under a parent.
        copy->transform().setPosition(position);
        copy->transform().setRotation(rotation);
    }
    return copy;
}

// Works in three steps: build a detached prototype, copy it into the world, discard the prototype.
// An unknown name is logged and gives null.
SceneObject* InstantiateTemplate(std::string_view templateName, Transform* parent) {
    if (!W() || !g_templateBuilder) return nullptr;
    SceneObject* prototype = g_templateBuilder(templateName);
    if (!prototype) {
        Log("Instantiate: unknown template '" + std::string(templateName) + "'");
        return nullptr;
    }
    SceneObject* copy = W()->Copy(*prototype, parent);
    // Must come after the copy, which reads the prototype. It also runs when Copy returned null,
    // so the prototype is not left behind.
    W()->DiscardDetached(prototype);
    return copy;
}

// The world carries out the request and handles the delay; without a world the call does nothing.
void Destroy(SceneObject* object, float delaySeconds) {
    if (W()) W()->RequestDestroy(object, delaySeconds);
}

void Destroy(Component* component, float delaySeconds) {
    if (W()) W()->RequestDestroy(component, delaySeconds);
}

void KeepAcrossLoads(SceneObject& object) {
    if (W()) W()->Keep(object);
}

}  // namespace od
