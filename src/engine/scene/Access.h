#pragma once

// The engine's view of the bookkeeping that platform classes keep private.

#include "platform/Component.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace od {

struct ComponentAccess {
    static void SetObject(Component& c, SceneObject* o) { c.object_ = o; }
    static bool& Enabled(Component& c) { return c.enabled_; }
    static bool& Created(Component& c) { return c.created_; }
    static bool& Live(Component& c) { return c.live_; }
    static bool& Started(Component& c) { return c.started_; }
    static bool& StartPending(Component& c) { return c.startPending_; }
    static bool& DestroyRequested(Component& c) { return c.destroyRequested_; }
    static std::uint64_t& LiveEpoch(Component& c) { return c.liveEpoch_; }
    static constexpr std::uint8_t kLacksUpdate = Component::kLacksUpdate;
    static constexpr std::uint8_t kLacksStep = Component::kLacksStep;
    static constexpr std::uint8_t kLacksLateUpdate = Component::kLacksLateUpdate;
    static std::uint8_t Lacks(const Component& c) { return c.lacks_; }
};

struct SceneObjectAccess {
    static bool& ActiveSelf(SceneObject& o) { return o.activeSelf_; }
    static bool& ActiveInHierarchy(SceneObject& o) { return o.activeInHierarchy_; }
    static bool& DestroyRequested(SceneObject& o) { return o.destroyRequested_; }
    static bool& Kept(SceneObject& o) { return o.kept_; }
    static bool& HookFree(SceneObject& o) { return o.hookFree_; }
    static int& SceneSlot(SceneObject& o) { return o.sceneSlot_; }
    static std::vector<std::unique_ptr<Component>>& Components(SceneObject& o) {
        return o.components_;
    }
};

struct TransformAccess {
    static Transform*& Parent(Transform& t) { return t.parent_; }
    static std::vector<Transform*>& Children(Transform& t) { return t.children_; }
    // Counts the changes of this transform from now on (for good: a mirror that no longer
    // needs them only looks once more than it must).
    static void Mirror(Transform& t) { t.mirrored_ = true; }
    // How many changes of mirrored transforms this process has seen.
    static std::uint64_t MirroredMoves();
};

struct AsyncOperationAccess {
    static void SetName(AsyncOperation& op, std::string name) { op.sceneName_ = std::move(name); }
    static void SetProgress(AsyncOperation& op, float p) { op.progress_ = p; }
    static void SetDone(AsyncOperation& op) {
        op.progress_ = 1;
        op.done_ = true;
    }
};

}  // namespace od
