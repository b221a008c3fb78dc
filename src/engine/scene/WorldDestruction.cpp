/*
 * Destroys objects and components in two stages. RequestDestroy only flags the target and queues
 * its handle, or files a delayed request with a due time; FlushDestroys later moves due requests
 * into the queue and frees what is in it. UnloadScenes and Clear skip the queue and destroy whole
 * roots at once. Handles rather than pointers are queued, because a target may be freed before its
 * turn.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/scene/WorldImpl.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace od::engine {

// ---- Destruction ----------------------------------------------------------------------------

namespace {
// Shared by all worlds and only ever increased, so an unchanged value means nothing was marked in
// between.
std::uint64_t g_destroyMarks = 0;
}

std::uint64_t World::destroyMarks() {
    return g_destroyMarks;
}

void World::RequestDestroy(SceneObject* object, double delay) {
    if (!object || object->isMarkedForDestroy()) return;
    if (delay > 0) {
        // Not flagged yet, so an immediate request can still overtake this one. At time 10 a delay
        // of 2.5 is due at 12.5.
        impl_->delayedDestroys.push_back({object->handle(), Time::time() + delay});
        return;
    }
    std::vector<SceneObject*> sub;
    Subtree(*object, sub);
    for (SceneObject* o : sub) OA::DestroyRequested(*o) = true;
    ++g_destroyMarks;
    // The whole subtree is flagged but only its top is queued, since DestroyNow walks down from
    // there.
    impl_->marked.push_back(object->handle());
}

void World::RequestDestroy(Component* component, double delay) {
    if (!component || CA::DestroyRequested(*component)) return;
    if (IsTransform(*component)) {
        Log("Destroying a Transform is not allowed; destroy its object instead");
        return;
    }
    if (delay > 0) {
        impl_->delayedDestroys.push_back({component->handle(), Time::time() + delay});
        return;
    }
    CA::DestroyRequested(*component) = true;
    ++g_destroyMarks;
    impl_->marked.push_back(component->handle());
}

void World::FlushDestroys(double gameTime) {
    // Delayed requests whose time has come join this frame's marks.
    for (std::size_t i = 0; i < impl_->delayedDestroys.size();) {
        auto& d = impl_->delayedDestroys[i];
        // The small tolerance absorbs rounding: a request due at 12.5 is carried out at 12.4999995
        // instead of waiting another frame.
        if (gameTime >= d.due - 1e-6) {
            Object* target = detail::ResolveHandle(d.target);
            // The target is resolved first because d refers into this vector. The next entry
            // slides into position i, so i is not advanced.
            impl_->delayedDestroys.erase(impl_->delayedDestroys.begin() + static_cast<long>(i));
            if (auto* o = dynamic_cast<SceneObject*>(target)) RequestDestroy(o, 0);
            else if (auto* c = dynamic_cast<Component*>(target)) RequestDestroy(c, 0);
            continue;
        }
        ++i;
    }
    while (!impl_->marked.empty()) {
        // Taken out of the member because OnHidden and OnDestroyed may call RequestDestroy, which
        // appends to it. Such new marks are handled by the next round of the same flush.
        auto batch = std::move(impl_->marked);
        impl_->marked.clear();
        for (HandleId id : batch) {
            // Resolved at its turn: an earlier entry of the batch may have freed it, as when a
            // parent and its child were both marked.
            Object* target = detail::ResolveHandle(id);
            if (auto* o = dynamic_cast<SceneObject*>(target)) DestroyNow(*o);
            else if (auto* c = dynamic_cast<Component*>(target)) DestroyComponentNow(*c);
        }
    }
#ifndef NDEBUG
    CheckInvariants();
#endif
}

void World::DestroyComponentNow(Component& c) {
    if (CA::Live(c)) MakeNotLive(c);
    // A component whose object was never active has had no OnCreated and so gets no OnDestroyed,
    // but the callback below still runs for it.
    if (CA::Created(c)) c.OnDestroyed();
    if (onComponentDestroyed) onComponentDestroyed(c);
    auto& comps = OA::Components(c.gameObject());
    // Frees c, so nothing may use it afterwards.
    std::erase_if(comps, [&](const auto& p) { return p.get() == &c; });
}

void World::DestroyNow(SceneObject& root) {
    std::vector<SceneObject*> sub;
    Subtree(root, sub);
    // Hidden, children before parents; then destroyed, parents before children.
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
        // Cleared one object at a time, so a child's OnHidden runs while its parent within the
        // subtree is still flagged active.
        OA::ActiveInHierarchy(**it) = false;
        for (auto& c : OA::Components(**it))
            if (!IsTransform(*c) && CA::Live(*c)) MakeNotLive(*c);
    }
    for (SceneObject* o : sub) {
        for (auto& c : OA::Components(*o)) {
            if (IsTransform(*c)) continue;
            if (CA::Created(*c)) c->OnDestroyed();
            if (onComponentDestroyed) onComponentDestroyed(*c);
        }
    }
    if (Transform* p = root.transform().parent()) {
        std::erase(TA::Children(*p), &root.transform());
    } else {
        std::erase(impl_->sceneRoots, &root);
        std::erase(impl_->keptRoots, &root);
    }
    // Memory goes only after every notification in the subtree has run, so OnDestroyed can still
    // reach its neighbours.
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) impl_->owned.erase(*it);
}

void World::UnloadScenes() {
    auto roots = impl_->sceneRoots;
    for (SceneObject* r : roots) {
        std::vector<SceneObject*> sub;
        Subtree(*r, sub);
        // All roots are flagged before the first is destroyed, so a RequestDestroy from
        // OnDestroyed on another old object returns early.
        for (SceneObject* o : sub) OA::DestroyRequested(*o) = true;
        ++g_destroyMarks;
    }
    for (SceneObject* r : roots) DestroyNow(*r);
    // Delayed destroys of the old scene went with it; those of kept objects stay.
    std::erase_if(impl_->delayedDestroys,
                  [](const Impl::PendingDestroy& d) { return !detail::ResolveHandle(d.target); });
}

void World::Clear() {
    auto roots = this->roots();
    for (SceneObject* r : roots) {
        std::vector<SceneObject*> sub;
        Subtree(*r, sub);
        for (SceneObject* o : sub) OA::DestroyRequested(*o) = true;
        ++g_destroyMarks;
    }
    for (SceneObject* r : roots) DestroyNow(*r);
    // Also frees objects no root led to, such as detached ones, without notifications.
    impl_->owned.clear();
    impl_->pendingStart.clear();
    impl_->marked.clear();
    impl_->delayedDestroys.clear();
}

}  // namespace od::engine
