#pragma once

#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loader/JsonNode.h"
#include "engine/loader/LoadError.h"
#include "engine/loader/ParsedFiles.h"
#include "engine/scene/World.h"
#include "platform/Fields.h"

namespace od::engine {

// One build of scene or template content into detached objects of a World. Objects come first;
// fields and references are set once every object exists, so references may point forward.
// Whatever has not been handed over by TakeRoots is discarded when the builder goes, which
// makes a failed build leave nothing behind.
class SceneBuilder {
public:
    static constexpr int kMaxObjectDepth = 64;
    static constexpr int kMaxObjects = 100000;
    static constexpr std::string_view kTemplateFolder = "templates";

    SceneBuilder(ParsedFiles& files, World& world) : files_(files), world_(world) {}
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // The objects of a scene file ({"objects": [...]}) in scenes/, as detached roots.
    bool AddScene(std::string_view fileName);
    // One detached instance of templates/NAME.json.
    bool AddTemplate(std::string_view name);
    // Sets every field and resolves every reference.
    bool Finish();
    // The roots built so far, in file order; the builder no longer owns them.
    std::vector<SceneObject*> TakeRoots();

    const LoadError& error() const { return error_; }

private:
    // The ids of one file, or of one template instance (ids there are local to it).
    struct Scope {
        std::string file;
        std::map<std::string, SceneObject*, std::less<>> ids;
    };
    // A field value waiting for every object to exist.
    struct PendingField {
        Component* component;
        const MemberInfo* member;
        const JsonNode* value;
        const Scope* scope;
        std::string label;
    };

    SceneObject* BuildNode(const JsonNode& node, Scope& scope, Transform* parent, int depth,
                           const std::string& label);
    SceneObject* BuildPlain(const JsonNode& node, Scope& scope, Transform* parent, int depth);
    SceneObject* BuildInstance(const JsonNode& node, Scope& outer, Transform* parent, int depth);
    // A fresh instance of templates/NAME.json, its ids in a scope of its own. `where` is the
    // place in the outer file that asked for it.
    SceneObject* ExpandTemplate(std::string_view name, const Scope& outer, SourcePos where,
                                Transform* parent, int depth);
    SceneObject* Create(std::string name, Transform* parent);
    // id, tag, active, transform, components and children: what plain objects and template
    // instances share (an instance's are added to, or replace, the template's).
    bool ApplyCommon(const JsonNode& node, Scope& scope, SceneObject& object, int depth);
    bool ReadTransform(const JsonNode& node, const Scope& scope, Transform& transform);
    bool AddComponents(const JsonNode& list, Scope& scope, SceneObject& object);
    bool AddChildren(const JsonNode& list, Scope& scope, SceneObject& object, int depth);
    bool ApplyOverrides(const JsonNode& set, Scope& outer, SceneObject& root,
                        std::string_view templateName);
    // Without a scope, {"ref": ...} objects stay plain records (transforms never hold references).
    bool ToValue(const JsonNode& node, const Scope* scope, Value* out);
    bool ResolveReference(const JsonNode& node, const Scope& scope, Value* out);

    // Fails on the first key of `node` not among `allowed`; `what` names the node's role.
    bool CheckKeys(const JsonNode& node, const Scope& scope,
                   std::initializer_list<std::string_view> allowed, std::string_view what);
    bool Fail(const Scope& scope, SourcePos pos, std::string problem);
    bool Fail(std::string file, SourcePos pos, std::string problem);

    ParsedFiles& files_;
    World& world_;
    std::vector<SceneObject*> roots_;
    std::deque<Scope> scopes_;  // a deque, so pending fields may point at scopes
    std::vector<PendingField> pending_;
    std::vector<std::string> templateStack_;  // the instances being expanded, outermost first
    int objectCount_ = 0;
    LoadError error_;
};

}  // namespace od::engine
