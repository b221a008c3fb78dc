#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace od {

class Transform;

// A node of a scene: name, tag, active flag, transform, ordered components. The hierarchy
// (parent, ordered children) lives in its Transform.
class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "GameObject");
    ~SceneObject() override;

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Own flag versus effective activity (own flag and every ancestor's).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs created/shown or hidden notifications synchronously inside the call.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Adds a component; on an active object its created and shown notifications run inside.
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first (always), then its descendants depth-first; inactive descendants
    // only when asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Visits this object and its descendants depth-first until `visit` returns false.
    void VisitHierarchy(bool includeInactive, const std::function<bool(SceneObject&)>& visit);

    bool isMarkedForDestroy() const { return destroyRequested_; }
    bool keptAcrossLoads() const { return kept_; }

private:
    friend struct SceneObjectAccess;

    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // kept by the engine
    bool destroyRequested_ = false;
    bool kept_ = false;
    bool hookFree_ = false;  // kept by the engine: its subtree gave the hook lists nothing
    int sceneSlot_ = -1;  // which loaded scene owns it; kept by the engine
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    const_cast<SceneObject*>(this)->VisitHierarchy(includeInactive, [&](SceneObject& o) {
        found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    const_cast<SceneObject*>(this)->VisitHierarchy(includeInactive, [&](SceneObject& o) {
        for (T* c : o.GetComponents<T>()) found.push_back(c);
        return true;
    });
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace od
