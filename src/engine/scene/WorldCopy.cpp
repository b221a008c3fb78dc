/*
 * Duplicates an object with its subtree in two passes over the same source list. The first pass
 * creates detached copies, links them and records which original each came from; the second copies
 * registered fields, using that record to redirect references inside the subtree. Only then is the
 * new root placed in a scene or under a parent, given its pose and activated.
 */
#include "engine/scene/World.h"

#include <typeindex>
#include <unordered_map>

#include "engine/scene/WorldImpl.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace od::engine {

namespace {
// Moves references to objects of the original subtree over to their copies.
Value Remap(const Value& v, const std::unordered_map<std::uint64_t, Object*>& map) {
    // Index in the upper 32 bits, generation in the lower: index 5 with generation 2 gives
    // 0x500000002. Copy builds its keys the same way, and the two must agree or no reference is
    // found.
    auto key = [](HandleId id) { return (std::uint64_t(id.index) << 32) | id.generation; };
    if (v.isHandle()) {
        auto it = map.find(key(v.asHandle()));
        // A reference to something outside the subtree is not in the map and stays as it is, so
        // original and copy share that target.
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
        // Written directly instead of through SetObjectActive, which could start activation before
        // the fields are filled in.
        OA::ActiveSelf(*copy) = src->activeSelf();
        copy->transform().setLocalPosition(src->transform().localPosition());
        copy->transform().setLocalRotation(src->transform().localRotation());
        copy->transform().setLocalScale(src->transform().localScale());
        map[key(src->handle())] = copy;
        // Transforms are skipped in the component loop below, so they need their own entry for
        // references to them to be moved.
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
            // Relies on Subtree listing parents before children, so the parent's copy is already
            // in the map. The top object is left out because its parent comes from the caller.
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
            // The same classes were skipped in the first pass and have no map entry, so this test
            // must come before the lookup.
            if (!info) continue;
            auto* cc = static_cast<Component*>(map[key(c->handle())]);
            for (const MemberInfo& f : info->fields) {
                if (f.isStatic) continue;
                // A field that cannot be set is logged and the others are still copied.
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
        HooksChangedAt(parent->gameObject());
        // The parent's slot replaces the active one. If it is -1, the parent is detached and
        // ActivateAll leaves the copies inactive.
        for (SceneObject* o : copies) OA::SceneSlot(*o) = OA::SceneSlot(parent->gameObject());
    } else {
        impl_->sceneRoots.push_back(root);
    }
    // World pose is set after linking, since it depends on the parent: under an unrotated,
    // unscaled parent at x 3, world x 5 means local x 2.
    root->transform().setPosition(worldPos);
    root->transform().setRotation(worldRot);
    // Comes last so that OnCreated sees the fields, hierarchy and pose in place.
    ActivateAll(copies);
    return root;
}

}  // namespace od::engine
