#pragma once

// The inside of World, shared by the files that carry out its parts of the activity model.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/Access.h"
#include "engine/scene/World.h"

namespace od::engine {

using CA = ComponentAccess;
using OA = SceneObjectAccess;
using TA = TransformAccess;

inline bool IsTransform(const Component& c) { return dynamic_cast<const Transform*>(&c) != nullptr; }

// Depth-first, parent before children, over the whole subtree whatever the flags.
inline void Subtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) Subtree(child->gameObject(), out);
}

// A component as a hook list holds it: its handle tells whether it is still there.
struct HookEntry {
    Component* component;
    HandleId id;
};

// The per-frame hooks that have lists of their own.
enum HookKind { kStepHook, kFrameHook, kLateHook, kHookKinds };

struct World::Impl {
    std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> owned;
    std::vector<SceneObject*> sceneRoots;  // the loaded scene's roots, in order
    std::vector<SceneObject*> keptRoots;   // survive every load
    std::vector<HookEntry> pendingStart;
    std::vector<HookEntry> startBatch;  // kept for its room
    std::vector<HookEntry> hooks[kHookKinds];
    bool hooksStale = true;  // something became live or started, or the hierarchy changed
    struct PendingDestroy {
        HandleId target;
        double due;
    };
    std::vector<PendingDestroy> delayedDestroys;
    std::vector<HandleId> marked;  // destroy at the end of this frame
    std::uint64_t epoch = 1;       // advanced when the frame-update pass begins
    int nextSlot = 1;
};

}  // namespace od::engine
