#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace od::engine {

// Owns every scene object and carries out the activity model: activation and deactivation
// with their notifications, pending starts, deferred destruction, and the update passes.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the platform functions act on (one at a time).
    static World* Current();
    static void SetCurrent(World* world);

    // ---- Building (scene loader, templates, tests) ----
    // A new object outside every scene: inactive in the hierarchy, no notifications.
    SceneObject* CreateDetached(std::string name);
    // Adds a component to a detached object without running any notification.
    Component* AddDetachedComponent(SceneObject& object, std::unique_ptr<Component> component);
    // Puts detached roots (with their subtrees) into scene `sceneSlot` at the end of its root
    // list and activates them: created, then shown, object by object in hierarchy order.
    void AttachRoots(const std::vector<SceneObject*>& roots, int sceneSlot);
    // Frees a detached object and its subtree at once (a build that failed half-way).
    void DiscardDetached(SceneObject* root);

    // ---- Run time ----
    SceneObject* CreateObject(std::string name, int sceneSlot);
    // Copies `original` (with its subtree) through the field registry; references that point into
    // the copied subtree are moved to the copies.
    SceneObject* Copy(const SceneObject& original, Transform* parent);
    void RequestDestroy(SceneObject* object, double delay);
    void RequestDestroy(Component* component, double delay);
    // Moves on whenever any world marks something for destruction, so a system that keeps
    // records of components can tell that none of them was marked since it last looked.
    static std::uint64_t destroyMarks();
    void Keep(SceneObject& object);

    // Roots of the loaded scene, then the kept roots, in order.
    std::vector<SceneObject*> roots() const;
    // The first of them, or nullptr, without copying the list.
    SceneObject* firstRoot() const;
    // Hierarchy order over every loaded object; active ones only unless asked.
    void Visit(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const;

    // ---- Frame passes ----
    void DrainPendingStarts();
    void RunStepUpdates();
    // Marks the start of the frame-update pass (UI events are part of it): what becomes live
    // from here on gets its first frame update in the next frame.
    void BeginFrameUpdatePass();
    void RunFrameUpdates();
    void RunLateUpdates();
    // Carries out destructions that are due: marked this frame, or delayed ones whose time came.
    void FlushDestroys(double gameTime);

    // Aborts with a message when the scene graph's bookkeeping is inconsistent (parent and
    // child links, roots, activity flags). Debug builds run it at the end of every frame.
    void CheckInvariants() const;

    // Destroys every object of the loaded scenes except kept ones (hidden, then destroyed).
    void UnloadScenes();
    // Destroys everything, kept objects included (shutdown).
    void Clear();

    int NewSceneSlot();
    int activeSceneSlot() const { return activeSceneSlot_; }
    void setActiveSceneSlot(int slot) { activeSceneSlot_ = slot; }

    // Called when an object becomes inactive or is destroyed, so its routines can end.
    std::function<void(Component&)> onComponentDeactivated;
    std::function<void(Component&)> onComponentDestroyed;

    // Internal: activity changes requested through SceneObject/Component.
    void SetObjectActive(SceneObject& object, bool active);
    void SetComponentEnabled(Component& component, bool enabled);
    Component* AddComponent(SceneObject& object, std::unique_ptr<Component> component);
    void Reparent(Transform& child, Transform* parent);

private:
    bool ParentActive(SceneObject& object) const;
    void ActivateAll(const std::vector<SceneObject*>& candidates);
    void MakeLive(Component& c);
    void MakeNotLive(Component& c);
    void DeactivateSubtree(SceneObject& root);
    // The live, started components that override each per-frame hook, in hierarchy order,
    // brought up to date at the start of a pass when something changed since the last one.
    void RefreshHookLists();
    // Something under `object` became live or started, or it gained a child: the lists are
    // made again, walking that branch.
    void HooksChangedAt(SceneObject& object);
    template <class Fn>
    void RunHook(int hook, Fn&& fn);
    void DestroyNow(SceneObject& root);
    void DestroyComponentNow(Component& c);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    int activeSceneSlot_ = 0;
};

}  // namespace od::engine
