#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Quaternion.h"
#include "platform/SceneObject.h"
#include "platform/Vector3.h"

namespace od {

class Transform;

// Searches cover the loaded scenes and return active objects only, in scene order.
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);
// The first component of a type on an active object, whatever the component's enabled flag.
Component* FindObjectOfType(bool (*matches)(const Component&));
template <class T>
T* FindObjectOfType() {
    return static_cast<T*>(
        FindObjectOfType([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
}

// A new empty object at the root of the active scene.
SceneObject* CreateObject(std::string name);

// Copies an object with its components, descendants and field values. The copy keeps the
// original's own active flag, world pose and local scale unless a pose is given; an active copy
// gets created/shown inside this call.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
// Copies a template of assets/templates by name; nullptr (after logging) when unknown.
SceneObject* InstantiateTemplate(std::string_view templateName, Transform* parent = nullptr);

// Deferred to the end of the frame (or `delaySeconds` of game time later). Destroying what is
// already gone or already marked does nothing.
void Destroy(SceneObject* object, float delaySeconds = 0);
void Destroy(Component* component, float delaySeconds = 0);

// Keeps a root object and its subtree across every later scene load.
void KeepAcrossLoads(SceneObject& object);

}  // namespace od
