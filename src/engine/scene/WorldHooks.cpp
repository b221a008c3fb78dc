#include "engine/scene/World.h"

#include "engine/scene/WorldImpl.h"

namespace od::engine {

namespace {
// The entry's component, or nullptr once it is gone; no type check needed, the handle and the
// pointer were taken together.
Component* Resolve(const HookEntry& e) {
    Object* o = detail::ResolveHandle(e.id);
    return o == static_cast<Object*>(e.component) ? e.component : nullptr;
}

constexpr std::uint8_t kLacks[kHookKinds] = {CA::kLacksStep, CA::kLacksUpdate,
                                             CA::kLacksLateUpdate};

std::size_t Count(const std::vector<HookEntry> (&lists)[kHookKinds]) {
    std::size_t n = 0;
    for (const auto& list : lists) n += list.size();
    return n;
}

// Depth-first over the active part of the subtree, parent before children, then component order.
// A subtree that gave nothing is marked and passed over until something in it becomes live or
// starts or it gains a child (HooksChangedAt), so a scene full of props without hooks costs a
// look at each root, not a walk of every component, each time the lists are made again.
void CollectLive(SceneObject& o, std::vector<HookEntry> (&lists)[kHookKinds]) {
    if (OA::HookFree(o)) return;
    const std::size_t before = Count(lists);
    for (auto& up : OA::Components(o)) {
        Component& c = *up;
        if (!CA::Live(c) || !CA::Started(c)) continue;
        for (int h = 0; h < kHookKinds; ++h)
            if (!(CA::Lacks(c) & kLacks[h])) lists[h].push_back({&c, c.handle()});
    }
    for (Transform* child : o.transform().children()) {
        SceneObject& next = child->gameObject();
        if (next.activeInHierarchy()) CollectLive(next, lists);
    }
    OA::HookFree(o) = Count(lists) == before;
}
}  // namespace

// ---- Passes ---------------------------------------------------------------------------------

void World::DrainPendingStarts() {
    while (!impl_->pendingStart.empty()) {
        std::swap(impl_->startBatch, impl_->pendingStart);
        impl_->pendingStart.clear();
        for (const HookEntry& e : impl_->startBatch) {
            Component* c = Resolve(e);
            if (!c) continue;
            CA::StartPending(*c) = false;
            if (CA::Started(*c) || c->isMarkedForDestroy()) continue;
            if (!CA::Live(*c)) continue;  // queued again when it next becomes live
            CA::Started(*c) = true;
            HooksChangedAt(c->gameObject());
            c->OnStart();
        }
        impl_->startBatch.clear();
    }
}

void World::HooksChangedAt(SceneObject& object) {
    impl_->hooksStale = true;
    for (Transform* t = &object.transform(); t; t = t->parent())
        OA::HookFree(t->gameObject()) = false;
}

void World::RefreshHookLists() {
    if (!impl_->hooksStale) return;
    impl_->hooksStale = false;
    for (auto& list : impl_->hooks) list.clear();
    for (const auto* roots : {&impl_->sceneRoots, &impl_->keptRoots})
        for (SceneObject* root : *roots)
            if (root->activeInHierarchy()) CollectLive(*root, impl_->hooks);
}

template <class Fn>
void World::RunHook(int hook, Fn&& fn) {
    RefreshHookLists();
    // The list stays as it was when the pass began: what changes during it is picked up by the
    // next pass, and what stopped being live or was marked for destruction is passed over.
    for (const HookEntry& e : impl_->hooks[hook]) {
        Component* c = Resolve(e);
        if (!c || !CA::Live(*c) || c->isMarkedForDestroy()) continue;
        fn(*c);
        if (CA::Lacks(*c) & kLacks[hook]) impl_->hooksStale = true;
    }
}

void World::RunStepUpdates() {
    RunHook(kStepHook, [](Component& c) { c.OnStep(); });
}

void World::BeginFrameUpdatePass() { ++impl_->epoch; }

void World::RunFrameUpdates() {
    const std::uint64_t epoch = impl_->epoch;
    RunHook(kFrameHook, [epoch](Component& c) {
        // Never in the pass during which it became live: its first update is next frame.
        if (CA::LiveEpoch(c) < epoch) c.OnUpdate();
    });
}

void World::RunLateUpdates() {
    RunHook(kLateHook, [](Component& c) { c.OnLateUpdate(); });
}

}  // namespace od::engine
