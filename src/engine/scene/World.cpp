/*
 * Holds the two lists the rest of the world works from: a table that owns each object, and the
 * roots, split into scene roots and kept roots. An object is built detached, present in the table
 * but in neither root list; AttachRoots then gives its subtree a scene slot, lists the root and
 * activates it. Visit and CheckInvariants walk the same lists through roots(), scene roots first.
 * Keep moves a root from one list to the other.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "engine/scene/WorldImpl.h"
#include "platform/Log.h"

namespace od::engine {

namespace {
World* g_current = nullptr;
}  // namespace

World::World() : impl_(std::make_unique<Impl>()) {}
World::~World() {
    // Runs before g_current is reset, so OnHidden and OnDestroyed calls made during shutdown still
    // find this world through Current().
    Clear();
    if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }
void World::SetCurrent(World* world) { g_current = world; }

// ---- Building -----------------------------------------------------------------------------

SceneObject* World::CreateDetached(std::string name) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = object.get();
    // The raw pointer is the key of its own owner, so erasing that key is what frees the object in
    // DiscardDetached and DestroyNow.
    impl_->owned.emplace(raw, std::move(object));
    return raw;
}

Component* World::AddDetachedComponent(SceneObject& object, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before the component is stored: its object must be known by the time a notification such
    // as OnCreated runs.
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
        // Slots have to be set before ActivateAll, because ParentActive refuses objects whose slot
        // is -1.
        for (SceneObject* o : sub) OA::SceneSlot(*o) = sceneSlot;
        all.insert(all.end(), sub.begin(), sub.end());
    }
    // One call for all the roots, so that OnCreated in the first root already finds the objects of
    // the last one active.
    ActivateAll(all);
}

void World::DiscardDetached(SceneObject* root) {
    std::vector<SceneObject*> sub;
    Subtree(*root, sub);
    // Only the link from outside has to be cut; links inside the subtree go away with it. No
    // OnHidden or OnDestroyed is called here.
    if (Transform* p = root->transform().parent()) std::erase(TA::Children(*p), &root->transform());
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) impl_->owned.erase(*it);
}

// ---- Run time -------------------------------------------------------------------------------

SceneObject* World::CreateObject(std::string name, int sceneSlot) {
    SceneObject* o = CreateDetached(std::move(name));
    AttachRoots({o}, sceneSlot);
    return o;
}

void World::Keep(SceneObject& object) {
    if (object.transform().parent()) {
        Log("KeepAcrossLoads only works for root objects: '" + object.name() + "' is not one");
        return;
    }
    // A second call stops here, so the object is not listed twice in keptRoots.
    if (object.keptAcrossLoads()) return;
    OA::Kept(object) = true;
    impl_->hooksStale = true;  // the root order changes
    std::erase(impl_->sceneRoots, &object);
    // UnloadScenes walks sceneRoots only, so changing lists is what spares the object. It also
    // moves to the back: with scene roots A, B, C and no kept ones, Keep(A) makes roots() return
    // B, C, A.
    impl_->keptRoots.push_back(&object);
}

std::vector<SceneObject*> World::roots() const {
    // A copy, so Clear can loop over the result while DestroyNow erases from the real lists.
    std::vector<SceneObject*> out = impl_->sceneRoots;
    out.insert(out.end(), impl_->keptRoots.begin(), impl_->keptRoots.end());
    return out;
}

SceneObject* World::firstRoot() const {
    if (!impl_->sceneRoots.empty()) return impl_->sceneRoots.front();
    return impl_->keptRoots.empty() ? nullptr : impl_->keptRoots.front();
}

void World::Visit(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const {
    for (SceneObject* root : roots()) {
        // VisitHierarchy always takes the object it starts from; an inactive root is not found.
        if (!includeInactive && !root->activeInHierarchy()) continue;
        // Carries a false from visit out of the lambda, so that the search ends across the
        // remaining roots too, not just within this one.
        bool go = true;
        root->VisitHierarchy(includeInactive, [&](SceneObject& o) {
            go = visit(o);
            return go;
        });
        if (!go) return;
    }
}

void World::CheckInvariants() const {
    // Debug builds (the sanitizer preset runs every test with them) check the scene graph at the
    // end of every frame, so a bookkeeping fault shows where it happens, not scenes later.
    auto fail = [](const SceneObject& o, const char* what) {
        std::fprintf(stderr, "overdrive: scene graph broken at '%s': %s\n", o.name().c_str(), what);
        std::abort();
    };
    // Shared by all roots, so an object listed as a root twice, or reached from two different
    // roots, is caught on its second visit.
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
            // With activeSelf true under an inactive parent the expected value is false; a root
            // counts as having an active parent.
            if (o->activeInHierarchy() != (o->activeSelf() && parentActive))
                fail(*o, "activity out of step with its own flag and its parent's");
            for (const auto& c : o->components()) {
                if (&c->gameObject() != o) fail(*o, "a component that names another object");
                // Checked in one direction only: live requires enabled and active, but an enabled
                // component on an active object may still be not live.
                if (ComponentAccess::Live(*c) &&
                    !(c->enabled() && o->activeInHierarchy()))
                    fail(*o, "a live component that is disabled or inactive");
            }
        }
    }
}

int World::NewSceneSlot() { return impl_->nextSlot++; }

}  // namespace od::engine
