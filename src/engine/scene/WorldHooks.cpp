#include "engine/scene/World.h"

#include "engine/scene/WorldImpl.h"

namespace od::engine {

// ---- Passes ---------------------------------------------------------------------------------

void World::DrainPendingStarts() {
    while (!impl_->pendingStart.empty()) {
        auto batch = std::move(impl_->pendingStart);
        impl_->pendingStart.clear();
        for (HandleId id : batch) {
            auto* c = dynamic_cast<Component*>(detail::ResolveHandle(id));
            if (!c) continue;
            CA::StartPending(*c) = false;
            if (CA::Started(*c) || c->isMarkedForDestroy()) continue;
            if (!CA::Live(*c)) continue;  // queued again when it next becomes live
            CA::Started(*c) = true;
            c->OnStart();
        }
    }
}

std::vector<HandleId> World::LiveStartedComponents() const {
    std::vector<HandleId> out;
    Visit(false, [&](SceneObject& o) {
        for (auto& c : OA::Components(o))
            if (CA::Live(*c) && CA::Started(*c)) out.push_back(c->handle());
        return true;
    });
    return out;
}

template <class Fn>
void World::ForEachCallable(const std::vector<HandleId>& ids, Fn&& fn) {
    for (HandleId id : ids) {
        auto* c = dynamic_cast<Component*>(detail::ResolveHandle(id));
        if (!c || !CA::Live(*c) || c->isMarkedForDestroy()) continue;
        fn(*c);
    }
}

void World::RunStepUpdates() {
    ForEachCallable(LiveStartedComponents(), [](Component& c) { c.OnStep(); });
}

void World::BeginFrameUpdatePass() { ++impl_->epoch; }

void World::RunFrameUpdates() {
    const std::uint64_t epoch = impl_->epoch;
    ForEachCallable(LiveStartedComponents(), [epoch](Component& c) {
        // Never in the pass during which it became live: its first update is next frame.
        if (CA::LiveEpoch(c) < epoch) c.OnUpdate();
    });
}

void World::RunLateUpdates() {
    ForEachCallable(LiveStartedComponents(), [](Component& c) { c.OnLateUpdate(); });
}

}  // namespace od::engine
