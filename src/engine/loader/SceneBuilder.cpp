/*
 * Turns scene and template JSON into detached world objects in two phases. AddScene and
 * AddTemplate create objects, components and ids by recursion through BuildNode, and queue
 * component field values instead of setting them; Finish then converts the queued values, resolves
 * references and calls the setters. The split lets a reference name an object that comes later in
 * the file. Each scene or template expansion has its own Scope of ids, and queue entries point
 * into scopes_ and the parsed trees, so both must last until Finish is done. Failures are reported
 * through error_.
 */
#include "engine/loader/SceneBuilder.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>

#include "engine/loader/AssetFiles.h"
#include "platform/Registry.h"

namespace od::engine {

namespace {
constexpr std::string_view kSceneFolder = "scenes";

// The object reached from `from` by child names ("Body/Wheel"), or nullptr.
SceneObject* FindPath(SceneObject& from, std::string_view path) {
    // For "Body/Wheel" the first round finds the slash at 4 and steps to "Body"; the second finds
    // no slash, matches "Wheel" and returns it. The first child with a matching name is taken
    // without backtracking, so of two children named "Body" just the first is searched.
    SceneObject* at = &from;
    while (true) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        SceneObject* next = nullptr;
        for (Transform* child : at->transform().children()) {
            // An empty segment matches nothing, so "", "Body/" and "Body//Wheel" all end in
            // nullptr, even if a child has an empty name.
            if (!name.empty() && child->gameObject().name() == name) {
                next = &child->gameObject();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) return at;
        path = path.substr(slash + 1);
    }
}

// The first component of exactly that registered class.
Component* FirstOfClass(const SceneObject& object, const ClassInfo& info) {
    // typeid on the dereferenced component gives its dynamic type, so an instance of a class
    // derived from the registered one does not match. With several of the same class, the earliest
    // in components() wins.
    for (const auto& c : object.components()) {
        if (std::type_index(typeid(*c)) == info.type) return c.get();
    }
    return nullptr;
}

std::string Indexed(std::string_view label, std::size_t i) {
    return std::string(label) + "[" + std::to_string(i) + "]";
}
}  // namespace

// Covers a failed or abandoned build: Create enters each parentless object in roots_, and those
// not handed over by TakeRoots are discarded here.
SceneBuilder::~SceneBuilder() {
    for (SceneObject* root : roots_)
        world_.DiscardDetached(root);
}

std::vector<SceneObject*> SceneBuilder::TakeRoots() {
    std::vector<SceneObject*> roots;
    // The swap empties roots_, so the destructor no longer discards these objects. Queued fields
    // hold raw component pointers, so Finish() has to run while the objects still exist.
    roots.swap(roots_);
    return roots;
}

bool SceneBuilder::Fail(const Scope& scope, SourcePos pos, std::string problem) {
    return Fail(scope.file, pos, std::move(problem));
}

// Records the problem and returns false, so a bool step can end with return Fail(...); steps that
// return a pointer call it and then return nullptr. error_ holds one problem, and a later call
// replaces it.
bool SceneBuilder::Fail(std::string file, SourcePos pos, std::string problem) {
    error_ = {std::move(file), pos.line, pos.column, std::move(problem)};
    return false;
}

bool SceneBuilder::CheckKeys(const JsonNode& node, const Scope& scope,
                             std::initializer_list<std::string_view> allowed,
                             std::string_view what) {
    const JsonNode* unknown = node.FirstUnknownMember(allowed);
    return !unknown || Fail(scope, unknown->keyPos, UnknownKeyMessage(*unknown, what));
}

// ---- Objects --------------------------------------------------------------------------------

bool SceneBuilder::AddScene(std::string_view fileName) {
    const JsonNode* root = files_.Get(kSceneFolder, fileName, &error_);
    if (!root) return false;
    // Nested templates append to scopes_ while this reference is in use, and queued fields keep
    // the scope's address, so the container must not relocate its elements when it grows.
    Scope& scope = scopes_.emplace_back();
    scope.file = std::string(kSceneFolder) + "/" + std::string(fileName);
    if (!root->isObject())
        return Fail(scope, root->pos, ExpectedMessage("", "an object with \"objects\"", *root));
    if (!CheckKeys(*root, scope, {"objects"}, "a scene")) return false;
    const JsonNode* objects = root->Find("objects");
    if (!objects) return Fail(scope, root->pos, "missing \"objects\"");
    if (!objects->isArray())
        return Fail(scope, objects->pos, ExpectedMessage("objects", "an array", *objects));
    for (std::size_t i = 0; i < objects->items.size(); ++i) {
        if (!BuildNode(objects->items[i], scope, nullptr, 1, Indexed("objects", i))) return false;
    }
    return true;
}

bool SceneBuilder::AddTemplate(std::string_view name) {
    Scope& scope = scopes_.emplace_back();  // the caller's: no file, no ids
    return ExpandTemplate(name, scope, SourcePos{}, nullptr, 1) != nullptr;
}

SceneObject* SceneBuilder::BuildNode(const JsonNode& node, Scope& scope, Transform* parent,
                                     int depth, const std::string& label) {
    if (!node.isObject()) {
        Fail(scope, node.pos, ExpectedMessage(label, "an object", node));
        return nullptr;
    }
    // A root has depth 1, so kMaxObjectDepth levels are accepted and the next is refused. Levels
    // added by templates count as well, since ExpandTemplate passes the depth on.
    if (depth > kMaxObjectDepth) {
        Fail(scope, node.pos,
             "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return nullptr;
    }
    if (node.Find("template")) return BuildInstance(node, scope, parent, depth);
    return BuildPlain(node, scope, parent, depth);
}

SceneObject* SceneBuilder::BuildPlain(const JsonNode& node, Scope& scope, Transform* parent,
                                      int depth) {
    if (!CheckKeys(node, scope,
                   {"id", "name", "tag", "active", "transform", "components", "children"},
                   "a scene object"))
        return nullptr;
    const JsonNode* name = node.Find("name");
    if (!name) {
        Fail(scope, node.pos, "missing \"name\"");
        return nullptr;
    }
    if (!name->isString()) {
        Fail(scope, name->pos, ExpectedMessage("name", "a string", *name));
        return nullptr;
    }
    // Counted before creation, so exactly kMaxObjects objects can be made and the next one fails.
    // The total runs across all scenes and templates of this builder; an instance is counted when
    // its template's root is built.
    if (++objectCount_ > kMaxObjects) {
        Fail(scope, node.pos, "more than " + std::to_string(kMaxObjects) + " objects");
        return nullptr;
    }
    SceneObject* object = Create(name->text, parent);
    if (!ApplyCommon(node, scope, *object, depth)) return nullptr;
    return object;
}

SceneObject* SceneBuilder::BuildInstance(const JsonNode& node, Scope& outer, Transform* parent,
                                         int depth) {
    if (!CheckKeys(node, outer,
                   {"template", "id", "name", "tag", "active", "transform", "set", "components",
                    "children"},
                   "a template instance"))
        return nullptr;
    const JsonNode& templateName = *node.Find("template");
    if (!templateName.isString()) {
        Fail(outer, templateName.pos, ExpectedMessage("template", "a template name", templateName));
        return nullptr;
    }
    // The template is built whole before the instance's own keys are applied. It takes over the
    // instance's depth, because its root object stands in for this node.
    SceneObject* object = ExpandTemplate(templateName.text, outer, templateName.pos, parent, depth);
    if (!object) return nullptr;

    // What the instance says wins over what the template says.
    if (const JsonNode* name = node.Find("name")) {
        if (!name->isString()) {
            Fail(outer, name->pos, ExpectedMessage("name", "a string", *name));
            return nullptr;
        }
        object->setName(name->text);
    }
    // On an instance this adds to the template: components and children are appended, while a tag,
    // active flag or transform part replaces the template's value where the key is present. An
    // "id" goes into the outer scope, separate from ids inside the template.
    if (!ApplyCommon(node, outer, *object, depth)) return nullptr;
    // Runs after ApplyCommon, so a "set" path can also reach children and components that this
    // instance added.
    if (const JsonNode* set = node.Find("set");
        set && !ApplyOverrides(*set, outer, *object, templateName.text))
        return nullptr;
    return object;
}

SceneObject* SceneBuilder::ExpandTemplate(std::string_view name, const Scope& outer,
                                          SourcePos where, Transform* parent, int depth) {
    const std::string fileName = std::string(name) + ".json";
    if (!AssetFiles::IsPlainFileName(name)) {
        Fail(outer, where, "template name " + Quoted(name) + " must be a plain name");
        return nullptr;
    }
    // Checked ahead of Get, so a missing template is reported at the place that names it rather
    // than as "file not found" on the template's file.
    if (!files_.files().Exists(kTemplateFolder, fileName)) {
        Fail(outer, where, "unknown template " + Quoted(name));
        return nullptr;
    }
    // templateStack_ holds the templates being expanded right now, so siblings may use the same
    // one. With A and B on the stack, a request for A reports "A -> B -> A". A template whose root
    // is itself an instance keeps the same depth, so this test, not the depth limit, ends such a
    // loop.
    if (std::find(templateStack_.begin(), templateStack_.end(), name) != templateStack_.end()) {
        std::string chain;
        for (const std::string& t : templateStack_)
            chain += t + " -> ";
        Fail(outer, where, "template cycle: " + chain + std::string(name));
        return nullptr;
    }
    const JsonNode* root = files_.Get(kTemplateFolder, fileName, &error_);
    if (!root) return nullptr;

    Scope& inner = scopes_.emplace_back();  // ids inside a template belong to this instance
    inner.file = std::string(kTemplateFolder) + "/" + fileName;
    templateStack_.emplace_back(name);
    SceneObject* object = BuildNode(*root, inner, parent, depth, "");
    templateStack_.pop_back();
    return object;
}

SceneObject* SceneBuilder::Create(std::string name, Transform* parent) {
    SceneObject* object = world_.CreateDetached(std::move(name));
    if (parent)
        object->transform().SetParent(parent, false);
    else
        roots_.push_back(object);
    return object;
}

bool SceneBuilder::ApplyCommon(const JsonNode& node, Scope& scope, SceneObject& object, int depth) {
    if (const JsonNode* id = node.Find("id")) {
        if (!id->isString()) return Fail(scope, id->pos, ExpectedMessage("id", "a string", *id));
        if (id->text.empty()) return Fail(scope, id->pos, "empty id");
        // emplace keeps an existing entry and returns false in .second, so a repeated id is
        // refused. Ids are unique per scope only: two instances of one template each have their
        // own map.
        if (!scope.ids.emplace(id->text, &object).second)
            return Fail(scope, id->pos, "duplicate id " + Quoted(id->text));
    }
    if (const JsonNode* tag = node.Find("tag")) {
        if (!tag->isString())
            return Fail(scope, tag->pos, ExpectedMessage("tag", "a string", *tag));
        object.setTag(tag->text);
    }
    if (const JsonNode* active = node.Find("active")) {
        if (active->kind != JsonNode::Kind::Bool)
            return Fail(scope, active->pos, ExpectedMessage("active", "a bool", *active));
        world_.SetObjectActive(object, active->boolean);
    }
    if (const JsonNode* transform = node.Find("transform");
        transform && !ReadTransform(*transform, scope, object.transform()))
        return false;
    if (const JsonNode* list = node.Find("components");
        list && !AddComponents(*list, scope, object))
        return false;
    const JsonNode* children = node.Find("children");
    return !children || AddChildren(*children, scope, object, depth);
}

bool SceneBuilder::ReadTransform(const JsonNode& node, const Scope& scope, Transform& transform) {
    if (!node.isObject())
        return Fail(scope, node.pos, ExpectedMessage("transform", "an object", node));
    if (!CheckKeys(node, scope, {"position", "rotation", "scale"}, "a transform")) return false;
    // The same readers as vector and rotation fields, so both accept and refuse alike.
    for (const JsonNode& member : node.items) {
        Value value;
        ToValue(member, nullptr, &value);  // cannot fail without references to resolve
        std::string problem;
        if (member.key == "rotation") {
            Quaternion q;
            problem = FieldTraits<Quaternion>::Set(q, value);
            if (problem.empty()) transform.setLocalRotation(q);
        } else {
            // CheckKeys has left only "position" and "scale" for this branch. Absent members keep
            // what the transform had, such as the template's value on an instance.
            Vector3 v;
            problem = FieldTraits<Vector3>::Set(v, value);
            if (problem.empty() && member.key == "position") transform.setLocalPosition(v);
            if (problem.empty() && member.key == "scale") transform.setLocalScale(v);
        }
        if (!problem.empty())
            return Fail(scope, member.pos, "transform." + member.key + ": " + problem);
    }
    return true;
}

bool SceneBuilder::AddComponents(const JsonNode& list, Scope& scope, SceneObject& object) {
    if (!list.isArray())
        return Fail(scope, list.pos, ExpectedMessage("components", "an array", list));
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const JsonNode& item = list.items[i];
        const std::string label = Indexed("components", i);
        if (!item.isObject())
            return Fail(scope, item.pos, ExpectedMessage(label, "an object", item));
        if (!CheckKeys(item, scope, {"type", "enabled", "fields"}, "a component")) return false;
        const JsonNode* type = item.Find("type");
        if (!type) return Fail(scope, item.pos, label + ": missing \"type\"");
        if (!type->isString())
            return Fail(scope, type->pos, ExpectedMessage("type", "a component type name", *type));
        if (type->text == "Transform") {
            return Fail(scope, type->pos,
                        "every object has its Transform already: use \"transform\" on the object");
        }
        const ClassInfo* info = Registry::Global().Find(type->text);
        // A class that is registered without a create function gets the same message as an unknown
        // one.
        if (!info || !info->create)
            return Fail(scope, type->pos, "unknown component type " + Quoted(type->text));
        Component* component = world_.AddDetachedComponent(object, info->create());

        if (const JsonNode* enabled = item.Find("enabled")) {
            if (enabled->kind != JsonNode::Kind::Bool)
                return Fail(scope, enabled->pos, ExpectedMessage("enabled", "a bool", *enabled));
            world_.SetComponentEnabled(*component, enabled->boolean);
        }
        const JsonNode* fields = item.Find("fields");
        if (!fields) continue;
        if (!fields->isObject())
            return Fail(scope, fields->pos, ExpectedMessage("fields", "an object", *fields));
        for (const JsonNode& field : fields->items) {
            const MemberInfo* member = info->FindField(field.key);
            if (!member) {
                return Fail(scope, field.keyPos,
                            "unknown field " + Quoted(field.key) + " of " + info->name);
            }
            if (member->isStatic) {
                return Fail(
                    scope, field.keyPos,
                    Quoted(field.key) + " of " + info->name + " is class-wide, not a scene field");
            }
            // Queued, not set, since the value may refer to an object built later. The entry
            // points to the JSON node in the cached tree and to the scope whose ids it will use;
            // the label, such as "fields.speed", precedes a setter's message.
            pending_.push_back({component, member, &field, &scope, "fields." + field.key});
        }
    }
    return true;
}

bool SceneBuilder::AddChildren(const JsonNode& list, Scope& scope, SceneObject& object, int depth) {
    if (!list.isArray())
        return Fail(scope, list.pos, ExpectedMessage("children", "an array", list));
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        // Children stay in the scope of the file that lists them, also below an instance, and are
        // built one level deeper than their parent.
        if (!BuildNode(list.items[i], scope, &object.transform(), depth + 1,
                       Indexed("children", i)))
            return false;
    }
    return true;
}

bool SceneBuilder::ApplyOverrides(const JsonNode& set, Scope& outer, SceneObject& root,
                                  std::string_view templateName) {
    if (!set.isObject()) return Fail(outer, set.pos, ExpectedMessage("set", "an object", set));
    for (const JsonNode& entry : set.items) {
        const std::string& key = entry.key;
        const auto colon = key.find(':');
        // The dot is searched from the colon on, so object names in the path may contain dots. In
        // "Body/Wheel:Collider.radius" the colon is at 10 and the dot at 19, giving the path
        // "Body/Wheel", the class "Collider" and the field "radius".
        const auto dot = key.find('.', colon == std::string::npos ? 0 : colon);
        // Class and field must both be non-empty: a dot directly after the colon or at the end of
        // the key is refused. An empty path is allowed and means the instance's root object.
        if (colon == std::string::npos || dot == std::string::npos || dot == colon + 1 ||
            dot + 1 == key.size()) {
            return Fail(
                outer, entry.keyPos,
                "set key " + Quoted(key) + " is not of the form \"Child/Path:ClassName.field\"");
        }
        const std::string path = key.substr(0, colon);
        const std::string className = key.substr(colon + 1, dot - colon - 1);
        const std::string fieldName = key.substr(dot + 1);

        SceneObject* target = path.empty() ? &root : FindPath(root, path);
        if (!target) {
            return Fail(outer, entry.keyPos,
                        "no object " + Quoted(path) + " in template " + Quoted(templateName));
        }
        const ClassInfo* info = Registry::Global().Find(className);
        if (!info) return Fail(outer, entry.keyPos, "unknown component type " + Quoted(className));
        Component* component = FirstOfClass(*target, *info);
        if (!component) {
            return Fail(outer, entry.keyPos,
                        "no " + className + " component on " + Quoted(target->name()));
        }
        const MemberInfo* member = info->FindField(fieldName);
        if (!member || member->isStatic)
            return Fail(outer, entry.keyPos,
                        "unknown field " + Quoted(fieldName) + " of " + className);
        // Queued after the template's own fields, so Finish() sets this value later and it wins: a
        // template's 5 followed by 8 here ends as 8. The scope is the outer one, so a reference in
        // the value uses ids of the file that wrote the "set".
        pending_.push_back({component, member, &entry, &outer, key});
    }
    return true;
}

// ---- Fields and references ------------------------------------------------------------------

bool SceneBuilder::Finish() {
    // Queue order must be kept, because overrides work by being set after the template's values.
    // The first failure stops the loop with the earlier fields already set.
    for (const PendingField& p : pending_) {
        Value value;
        if (!ToValue(*p.value, p.scope, &value)) return false;
        // The setters expect the registered class itself, wherever Component sits inside it.
        std::string problem = p.member->set(dynamic_cast<void*>(p.component), value);
        if (!problem.empty()) return Fail(*p.scope, p.value->pos, p.label + ": " + problem);
    }
    pending_.clear();
    return true;
}

// Converts a JSON node, recursing through arrays and objects to a depth that JsonParser::kMaxDepth
// bounds. *out is written only once everything below has been converted, so it is unchanged on
// failure. Failures come from ResolveReference alone.
bool SceneBuilder::ToValue(const JsonNode& node, const Scope* scope, Value* out) {
    switch (node.kind) {
        case JsonNode::Kind::Null:
            *out = Value();
            return true;
        case JsonNode::Kind::Bool:
            *out = Value(node.boolean);
            return true;
        case JsonNode::Kind::Int:
            *out = Value(node.integer);
            return true;
        case JsonNode::Kind::Float:
            *out = Value(node.number);
            return true;
        case JsonNode::Kind::String:
            *out = Value(node.text);
            return true;
        case JsonNode::Kind::Array: {
            Value::Array items;
            items.reserve(node.items.size());
            for (const JsonNode& item : node.items) {
                if (!ToValue(item, scope, &items.emplace_back())) return false;
            }
            *out = Value(std::move(items));
            return true;
        }
        case JsonNode::Kind::Object: {
            // With a scope, an object that has a "ref" key is a reference, so a record field
            // cannot have a member of that name. With a null scope, as for transforms, it stays an
            // ordinary record.
            if (scope && node.Find("ref")) return ResolveReference(node, *scope, out);
            Value::Record members;
            members.reserve(node.items.size());
            for (const JsonNode& member : node.items) {
                members.emplace_back(member.key, Value());
                if (!ToValue(member, scope, &members.back().second)) return false;
            }
            *out = Value(std::move(members));
            return true;
        }
    }
    return true;
}

// Narrows in three steps: id to object, optional path to a descendant, optional component on that
// object. {"ref": "car", "path": "Body/Wheel", "component": "Collider"} yields the handle of the
// wheel's Collider; without "component" it is the handle of the object itself. The caller must
// have found "ref" already.
bool SceneBuilder::ResolveReference(const JsonNode& node, const Scope& scope, Value* out) {
    if (!CheckKeys(node, scope, {"ref", "path", "component"}, "a reference")) return false;
    const JsonNode& ref = *node.Find("ref");
    if (!ref.isString()) return Fail(scope, ref.pos, ExpectedMessage("ref", "an id", ref));
    // Only ids of this one scope are visible, so a scene cannot name an id inside a template; it
    // gives the instance's id plus a "path" instead.
    auto it = scope.ids.find(ref.text);
    if (it == scope.ids.end())
        return Fail(scope, ref.pos, "dangling reference: unknown id " + Quoted(ref.text));
    SceneObject* object = it->second;

    if (const JsonNode* path = node.Find("path")) {
        if (!path->isString())
            return Fail(scope, path->pos, ExpectedMessage("path", "a string", *path));
        // An empty path fails in FindPath; to mean the object itself, the key is left out.
        object = FindPath(*object, path->text);
        if (!object) {
            return Fail(scope, path->pos,
                        "dangling reference: no object " + Quoted(path->text) + " below " +
                            Quoted(ref.text));
        }
    }
    Object* target = object;
    if (const JsonNode* component = node.Find("component")) {
        if (!component->isString()) {
            return Fail(scope, component->pos,
                        ExpectedMessage("component", "a component type name", *component));
        }
        if (component->text == "Transform") {
            target = &object->transform();
        } else {
            const ClassInfo* info = Registry::Global().Find(component->text);
            if (!info)
                return Fail(scope, component->pos,
                            "unknown component type " + Quoted(component->text));
            target = FirstOfClass(*object, *info);
            if (!target) {
                return Fail(scope, component->pos,
                            "dangling reference: no " + component->text + " component on " +
                                Quoted(object->name()));
            }
        }
    }
    *out = Value(Value::Handle{target->handle()});
    return true;
}

}  // namespace od::engine
