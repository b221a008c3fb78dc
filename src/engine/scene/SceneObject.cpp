/*
 * Owns an object's components and walks the hierarchy below it. The constructor creates the
 * Transform as the first component, and transform_ is a plain pointer to it. SetActive and
 * AddComponent go through the current world; without one they change just the stored state.
 */
#include "platform/SceneObject.h"

#include "engine/scene/Access.h"
#include "engine/scene/World.h"
#include "platform/Transform.h"

namespace od {

SceneObject::SceneObject(std::string name) {
    setName(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    ComponentAccess::SetObject(*transform_, this);
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Components go in reverse order; the Transform, first added, goes last.
    while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetActive(bool active) {
    if (engine::World* world = engine::World::Current()) {
        world->SetObjectActive(*this, active);
    } else {
        activeSelf_ = active;
    }
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (engine::World* world = engine::World::Current())
        return world->AddComponent(*this, std::move(component));
    // Taken before the move, which leaves component null.
    Component* raw = component.get();
    ComponentAccess::SetObject(*raw, this);
    components_.push_back(std::move(component));
    return raw;
}

// Goes depth first, parents before children, with a stack instead of recursion. The stack holds
// plain pointers, so the visitor must not destroy an object still waiting on it.
void SceneObject::VisitHierarchy(bool includeInactive,
                                 const std::function<bool(SceneObject&)>& visit) {
    // The object itself is always visited; descendants only when active unless asked.
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // A false result ends the whole walk, not just this branch.
        if (!visit(*o)) return;
        const auto& children = o->transform().children();
        // Pushed last to first, so that the first child is popped, and visited, first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            SceneObject& child = (*it)->gameObject();
            // An inactive child is never pushed, which leaves out everything below it as well.
            if (includeInactive || child.activeInHierarchy()) stack.push_back(&child);
        }
    }
}

}  // namespace od
