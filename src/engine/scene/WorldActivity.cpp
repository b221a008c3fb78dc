#include "engine/scene/World.h"

#include <algorithm>

#include "engine/scene/WorldImpl.h"
#include "platform/Log.h"

namespace od::engine {

// ---- Activity -------------------------------------------------------------------------------

bool World::ParentActive(SceneObject& object) const {
    if (OA::SceneSlot(object) == -1) return false;  // detached objects are never active
    Transform* parent = object.transform().parent();
    return parent ? parent->gameObject().activeInHierarchy() : true;
}

void World::ActivateAll(const std::vector<SceneObject*>& candidates) {
    // Flags first, so every object of the batch is findable from any created notification.
    std::vector<SceneObject*> activated;
    for (SceneObject* o : candidates) {
        if (!o->activeInHierarchy() && o->activeSelf() && ParentActive(*o) &&
            !o->isMarkedForDestroy()) {
            OA::ActiveInHierarchy(*o) = true;
            activated.push_back(o);
        }
    }
    std::vector<HandleId> ids;
    for (SceneObject* o : activated) ids.push_back(o->handle());
    for (HandleId id : ids) {
        auto* o = dynamic_cast<SceneObject*>(detail::ResolveHandle(id));
        if (!o || !o->activeInHierarchy()) continue;
        auto& comps = OA::Components(*o);
        for (std::size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (IsTransform(*c)) continue;
            if (!o->activeInHierarchy()) break;  // an earlier notification hid it again
            if (!CA::Created(*c)) {
                CA::Created(*c) = true;
                c->OnCreated();
            }
            // A component that destroyed its own object in created (a duplicate removing
            // itself) goes no further: no shown, no start.
            if (o->isMarkedForDestroy()) break;
            if (o->activeInHierarchy() && c->enabled() && !CA::Live(*c)) MakeLive(*c);
        }
    }
}

void World::MakeLive(Component& c) {
    CA::Live(c) = true;
    HooksChangedAt(c.gameObject());
    CA::LiveEpoch(c) = impl_->epoch;
    if (!CA::Started(c) && !CA::StartPending(c)) {
        CA::StartPending(c) = true;
        impl_->pendingStart.push_back({&c, c.handle()});
    }
    c.OnShown();
}

void World::MakeNotLive(Component& c) {
    // The hook lists keep its entry: every pass passes over what is no longer live, and a walk
    // of the whole tree for each coin taken would cost more than the few dead entries.
    CA::Live(c) = false;
    c.OnHidden();
}

void World::DeactivateSubtree(SceneObject& root) {
    std::vector<SceneObject*> sub;
    Subtree(root, sub);
    std::vector<SceneObject*> deactivated;
    for (SceneObject* o : sub) {
        if (o->activeInHierarchy()) {
            OA::ActiveInHierarchy(*o) = false;
            deactivated.push_back(o);
        }
    }
    // Children before parents, as on destruction.
    for (auto it = deactivated.rbegin(); it != deactivated.rend(); ++it) {
        for (auto& c : OA::Components(**it)) {
            if (IsTransform(*c)) continue;
            if (CA::Live(*c)) MakeNotLive(*c);
            if (onComponentDeactivated) onComponentDeactivated(*c);
        }
    }
}

void World::SetObjectActive(SceneObject& object, bool active) {
    if (object.activeSelf() == active) return;
    OA::ActiveSelf(object) = active;
    if (active) {
        std::vector<SceneObject*> sub;
        Subtree(object, sub);
        // Only the part of the subtree whose own flags are all set becomes active.
        std::vector<SceneObject*> candidates;
        for (SceneObject* o : sub) candidates.push_back(o);
        ActivateAll(candidates);
    } else if (object.activeInHierarchy()) {
        DeactivateSubtree(object);
    }
}

void World::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled() == enabled) return;
    CA::Enabled(c) = enabled;
    if (!c.gameObject().activeInHierarchy() || c.gameObject().isMarkedForDestroy()) return;
    if (enabled && !CA::Live(c)) MakeLive(c);
    else if (!enabled && CA::Live(c)) MakeNotLive(c);
}

Component* World::AddComponent(SceneObject& object, std::unique_ptr<Component> component) {
    Component* c = AddDetachedComponent(object, std::move(component));
    if (object.activeInHierarchy()) {
        CA::Created(*c) = true;
        c->OnCreated();
        if (c->enabled() && object.activeInHierarchy() && !CA::Live(*c)) MakeLive(*c);
    }
    return c;
}

void World::Reparent(Transform& child, Transform* parent) {
    SceneObject& object = child.gameObject();
    for (Transform* p = parent; p; p = p->parent()) {
        if (p == &child) {
            Log("SetParent refused: '" + object.name() + "' cannot become its own descendant");
            return;
        }
    }
    const bool inWorld = OA::SceneSlot(object) != -1;
    impl_->hooksStale = true;  // the hierarchy order changes
    if (Transform* old = child.parent()) {
        std::erase(TA::Children(*old), &child);
    } else if (inWorld) {
        std::erase(impl_->sceneRoots, &object);
        std::erase(impl_->keptRoots, &object);
    }
    TA::Parent(child) = parent;
    if (parent) {
        TA::Children(*parent).push_back(&child);
        HooksChangedAt(parent->gameObject());
        const int slot = OA::SceneSlot(parent->gameObject());
        if (slot != -1) {
            std::vector<SceneObject*> sub;
            Subtree(object, sub);
            for (SceneObject* o : sub) OA::SceneSlot(*o) = slot;
        }
    } else if (inWorld) {
        impl_->sceneRoots.push_back(&object);
    }
    if (OA::SceneSlot(object) == -1) return;
    const bool shouldBeActive = object.activeSelf() && ParentActive(object);
    if (shouldBeActive && !object.activeInHierarchy()) {
        std::vector<SceneObject*> sub;
        Subtree(object, sub);
        ActivateAll(sub);
    } else if (!shouldBeActive && object.activeInHierarchy()) {
        DeactivateSubtree(object);
    }
}

}  // namespace od::engine
