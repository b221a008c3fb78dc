#include "engine/scene/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "engine/scene/Access.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Time.h"

namespace od::engine {

namespace {
World* g_current = nullptr;
using CA = ComponentAccess;
using OA = SceneObjectAccess;
using TA = TransformAccess;

bool IsTransform(const Component& c) { return dynamic_cast<const Transform*>(&c) != nullptr; }

// Depth-first, parent before children, over the whole subtree whatever the flags.
void Subtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) Subtree(child->gameObject(), out);
}
}  // namespace

struct World::Impl {
    std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> owned;
    std::vector<SceneObject*> sceneRoots;  // the loaded scene's roots, in order
    std::vector<SceneObject*> keptRoots;   // survive every load
    std::vector<HandleId> pendingStart;
    struct PendingDestroy {
        HandleId target;
        double due;
    };
    std::vector<PendingDestroy> delayedDestroys;
    std::vector<HandleId> marked;  // destroy at the end of this frame
    std::uint64_t epoch = 1;       // advanced when the frame-update pass begins
    int nextSlot = 1;
};

World::World() : impl_(std::make_unique<Impl>()) {}
World::~World() {
    Clear();
    if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }
void World::SetCurrent(World* world) { g_current = world; }

// ---- Building -----------------------------------------------------------------------------

SceneObject* World::CreateDetached(std::string name) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = object.get();
    impl_->owned.emplace(raw, std::move(object));
    return raw;
}

Component* World::AddDetachedComponent(SceneObject& object, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    CA::SetObject(*raw, &object);
    OA::Components(object).push_back(std::move(component));
    return raw;
}

void World::AttachRoots(const std::vector<SceneObject*>& roots, int sceneSlot) {
    std::vector<SceneObject*> all;
    for (SceneObject* root : roots) {
        impl_->sceneRoots.push_back(root);
        std::vector<SceneObject*> sub;
        Subtree(*root, sub);
        for (SceneObject* o : sub) OA::SceneSlot(*o) = sceneSlot;
        all.insert(all.end(), sub.begin(), sub.end());
    }
    ActivateAll(all);
}

void World::DiscardDetached(SceneObject* root) {
    std::vector<SceneObject*> sub;
    Subtree(*root, sub);
    if (Transform* p = root->transform().parent()) std::erase(TA::Children(*p), &root->transform());
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) impl_->owned.erase(*it);
}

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
    CA::LiveEpoch(c) = impl_->epoch;
    if (!CA::Started(c) && !CA::StartPending(c)) {
        CA::StartPending(c) = true;
        impl_->pendingStart.push_back(c.handle());
    }
    c.OnShown();
}

void World::MakeNotLive(Component& c) {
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
    if (Transform* old = child.parent()) {
        std::erase(TA::Children(*old), &child);
    } else if (inWorld) {
        std::erase(impl_->sceneRoots, &object);
        std::erase(impl_->keptRoots, &object);
    }
    TA::Parent(child) = parent;
    if (parent) {
        TA::Children(*parent).push_back(&child);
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

// ---- Run time -------------------------------------------------------------------------------

SceneObject* World::CreateObject(std::string name, int sceneSlot) {
    SceneObject* o = CreateDetached(std::move(name));
    AttachRoots({o}, sceneSlot);
    return o;
}

namespace {
// Moves references to objects of the original subtree over to their copies.
Value Remap(const Value& v, const std::unordered_map<std::uint64_t, Object*>& map) {
    auto key = [](HandleId id) { return (std::uint64_t(id.index) << 32) | id.generation; };
    if (v.isHandle()) {
        auto it = map.find(key(v.asHandle()));
        return it == map.end() ? v : Value(Value::Handle{it->second->handle()});
    }
    if (v.isArray()) {
        Value::Array out;
        for (const auto& e : v.asArray()) out.push_back(Remap(e, map));
        return out;
    }
    if (v.isRecord()) {
        Value::Record out;
        for (const auto& [k, e] : v.asRecord()) out.emplace_back(k, Remap(e, map));
        return out;
    }
    return v;
}
}  // namespace

SceneObject* World::Copy(const SceneObject& original, Transform* parent) {
    auto key = [](HandleId id) { return (std::uint64_t(id.index) << 32) | id.generation; };
    std::vector<SceneObject*> sources;
    Subtree(const_cast<SceneObject&>(original), sources);
    std::unordered_map<std::uint64_t, Object*> map;
    std::vector<SceneObject*> copies;
    for (SceneObject* src : sources) {
        SceneObject* copy = CreateDetached(src->name());
        copy->setTag(src->tag());
        OA::ActiveSelf(*copy) = src->activeSelf();
        copy->transform().setLocalPosition(src->transform().localPosition());
        copy->transform().setLocalRotation(src->transform().localRotation());
        copy->transform().setLocalScale(src->transform().localScale());
        map[key(src->handle())] = copy;
        map[key(src->transform().handle())] = &copy->transform();
        for (const auto& c : src->components()) {
            if (IsTransform(*c)) continue;
            const ClassInfo* info = Registry::Global().Find(std::type_index(typeid(*c)));
            if (!info) {
                Log("Instantiate: component of unregistered class on '" + src->name() +
                    "' was not copied");
                continue;
            }
            Component* cc = AddDetachedComponent(*copy, info->create());
            CA::Enabled(*cc) = c->enabled();
            map[key(c->handle())] = cc;
        }
        if (src != &original) {
            SceneObject* copyParent =
                static_cast<SceneObject*>(map[key(src->transform().parent()->gameObject().handle())]);
            TA::Parent(copy->transform()) = &copyParent->transform();
            TA::Children(copyParent->transform()).push_back(&copy->transform());
        }
        copies.push_back(copy);
    }
    // Fields after every copy exists, so references inside the subtree can be moved over.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        for (const auto& c : sources[i]->components()) {
            if (IsTransform(*c)) continue;
            const ClassInfo* info = Registry::Global().Find(std::type_index(typeid(*c)));
            if (!info) continue;
            auto* cc = static_cast<Component*>(map[key(c->handle())]);
            for (const MemberInfo& f : info->fields) {
                if (f.isStatic) continue;
                if (auto e = f.set(cc, Remap(f.get(c.get()), map)); !e.empty())
                    Log("Instantiate: field " + info->name + "." + f.name + ": " + e);
            }
        }
    }
    SceneObject* root = copies.front();
    // The copy takes the original's world pose and local scale.
    const Vector3 worldPos = original.transform().position();
    const Quaternion worldRot = original.transform().rotation();
    OA::SceneSlot(*root) = activeSceneSlot_;
    for (SceneObject* o : copies) OA::SceneSlot(*o) = activeSceneSlot_;
    if (parent) {
        TA::Parent(root->transform()) = parent;
        TA::Children(*parent).push_back(&root->transform());
        for (SceneObject* o : copies) OA::SceneSlot(*o) = OA::SceneSlot(parent->gameObject());
    } else {
        impl_->sceneRoots.push_back(root);
    }
    root->transform().setPosition(worldPos);
    root->transform().setRotation(worldRot);
    ActivateAll(copies);
    return root;
}

void World::RequestDestroy(SceneObject* object, double delay) {
    if (!object || object->isMarkedForDestroy()) return;
    if (delay > 0) {
        impl_->delayedDestroys.push_back({object->handle(), Time::time() + delay});
        return;
    }
    std::vector<SceneObject*> sub;
    Subtree(*object, sub);
    for (SceneObject* o : sub) OA::DestroyRequested(*o) = true;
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
    impl_->marked.push_back(component->handle());
}

void World::Keep(SceneObject& object) {
    if (object.transform().parent()) {
        Log("KeepAcrossLoads only works for root objects: '" + object.name() + "' is not one");
        return;
    }
    if (object.keptAcrossLoads()) return;
    OA::Kept(object) = true;
    std::erase(impl_->sceneRoots, &object);
    impl_->keptRoots.push_back(&object);
}

std::vector<SceneObject*> World::roots() const {
    std::vector<SceneObject*> out = impl_->sceneRoots;
    out.insert(out.end(), impl_->keptRoots.begin(), impl_->keptRoots.end());
    return out;
}

void World::Visit(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const {
    for (SceneObject* root : roots()) {
        // VisitHierarchy always takes the object it starts from; an inactive root is not found.
        if (!includeInactive && !root->activeInHierarchy()) continue;
        bool go = true;
        root->VisitHierarchy(includeInactive, [&](SceneObject& o) {
            go = visit(o);
            return go;
        });
        if (!go) return;
    }
}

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

// ---- Destruction ----------------------------------------------------------------------------

void World::FlushDestroys(double gameTime) {
    // Delayed requests whose time has come join this frame's marks.
    for (std::size_t i = 0; i < impl_->delayedDestroys.size();) {
        auto& d = impl_->delayedDestroys[i];
        if (gameTime >= d.due - 1e-6) {
            Object* target = detail::ResolveHandle(d.target);
            impl_->delayedDestroys.erase(impl_->delayedDestroys.begin() + static_cast<long>(i));
            if (auto* o = dynamic_cast<SceneObject*>(target)) RequestDestroy(o, 0);
            else if (auto* c = dynamic_cast<Component*>(target)) RequestDestroy(c, 0);
            continue;
        }
        ++i;
    }
    while (!impl_->marked.empty()) {
        auto batch = std::move(impl_->marked);
        impl_->marked.clear();
        for (HandleId id : batch) {
            Object* target = detail::ResolveHandle(id);
            if (auto* o = dynamic_cast<SceneObject*>(target)) DestroyNow(*o);
            else if (auto* c = dynamic_cast<Component*>(target)) DestroyComponentNow(*c);
        }
    }
#ifndef NDEBUG
    CheckInvariants();
#endif
}

void World::CheckInvariants() const {
    // Debug builds (the sanitizer preset runs every test with them) check the scene graph at the
    // end of every frame, so a bookkeeping fault shows where it happens, not scenes later.
    auto fail = [](const SceneObject& o, const char* what) {
        std::fprintf(stderr, "overdrive: scene graph broken at '%s': %s\n", o.name().c_str(), what);
        std::abort();
    };
    std::unordered_map<const SceneObject*, int> seen;
    for (SceneObject* root : roots()) {
        if (root->transform().parent()) fail(*root, "a root with a parent");
        if (!impl_->owned.count(root)) fail(*root, "a root the world does not own");
        std::vector<SceneObject*> sub;
        Subtree(*root, sub);
        for (SceneObject* o : sub) {
            if (++seen[o] > 1) fail(*o, "reachable twice");
            Transform* parent = o->transform().parent();
            if (parent && std::count(parent->children().begin(), parent->children().end(),
                                     &o->transform()) != 1)
                fail(*o, "missing from its parent's children");
            const bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
            if (o->activeInHierarchy() != (o->activeSelf() && parentActive))
                fail(*o, "activity out of step with its own flag and its parent's");
            for (const auto& c : o->components()) {
                if (&c->gameObject() != o) fail(*o, "a component that names another object");
                if (ComponentAccess::Live(*c) &&
                    !(c->enabled() && o->activeInHierarchy()))
                    fail(*o, "a live component that is disabled or inactive");
            }
        }
    }
}

void World::DestroyComponentNow(Component& c) {
    if (CA::Live(c)) MakeNotLive(c);
    if (CA::Created(c)) c.OnDestroyed();
    if (onComponentDestroyed) onComponentDestroyed(c);
    auto& comps = OA::Components(c.gameObject());
    std::erase_if(comps, [&](const auto& p) { return p.get() == &c; });
}

void World::DestroyNow(SceneObject& root) {
    std::vector<SceneObject*> sub;
    Subtree(root, sub);
    // Hidden, children before parents; then destroyed, parents before children.
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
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
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) impl_->owned.erase(*it);
}

void World::UnloadScenes() {
    auto roots = impl_->sceneRoots;
    for (SceneObject* r : roots) {
        std::vector<SceneObject*> sub;
        Subtree(*r, sub);
        for (SceneObject* o : sub) OA::DestroyRequested(*o) = true;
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
    }
    for (SceneObject* r : roots) DestroyNow(*r);
    impl_->owned.clear();
    impl_->pendingStart.clear();
    impl_->marked.clear();
    impl_->delayedDestroys.clear();
}

int World::NewSceneSlot() { return impl_->nextSlot++; }

}  // namespace od::engine
