/*
 * Turns a "Class.member" path from a scenario into a live field or operation, and turns field
 * values into text or compares them with expected text. The path is split, the class and member
 * are looked up in the global Registry, and the current World is then searched for a component of
 * that class. Both resolvers return an empty string on success and a message otherwise, so callers
 * must test the result before using the out parameters.
 */
#include "backends/scenario/FieldLookup.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/scene/World.h"
#include "platform/Registry.h"
#include "platform/Transform.h"

namespace od::scenario {

namespace {

// Splits at the first dot, so "A.b.c" gives "A" and "b.c"; an empty half is refused. Both results
// are views into `path` and live no longer than its text.
bool SplitPath(std::string_view path, std::string_view& cls, std::string_view& member) {
    const auto dot = path.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == path.size()) return false;
    cls = path.substr(0, dot);
    member = path.substr(dot + 1);
    return true;
}

std::vector<Component*> ComponentsOf(const ClassInfo& info) {
    std::vector<Component*> found;
    if (auto* world = engine::World::Current()) {
        world->Visit(true, [&](SceneObject& o) {
            for (const auto& c : o.components())
                if (std::type_index(typeid(*c)) == info.type) found.push_back(c.get());
            return true;
        });
    }
    return found;
}

std::string Count(std::size_t n) { return std::to_string(n); }

std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return d;
}

}  // namespace

std::string ResolveField(std::string_view path, FieldTarget& out) {
    std::string_view clsName, member;
    if (!SplitPath(path, clsName, member)) return "expected Class.field, got \"" + std::string(path) + "\"";
    const ClassInfo* cls = Registry::Global().Find(clsName);
    if (!cls) return "no component class \"" + std::string(clsName) + "\"";
    const MemberInfo* field = cls->FindField(member);
    if (!field) return "class " + cls->name + " has no field \"" + std::string(member) + "\"";
    // Filled before the component search: a static field needs no component, so it resolves with a
    // null one even when no object carries the class.
    out = {cls, field, nullptr};
    if (field->isStatic) return {};
    auto all = ComponentsOf(*cls);
    if (all.empty()) return "no " + cls->name + " component in the loaded scenes";
    // A lone component is taken even if its object is inactive. Among several, exactly one must be
    // active: with three of which one is active that one is used, with two active the path is
    // ambiguous and the counts are reported.
    if (all.size() > 1) {
        std::vector<Component*> active;
        for (Component* c : all)
            if (c->gameObject().activeInHierarchy()) active.push_back(c);
        if (active.size() != 1)
            return Count(all.size()) + " " + cls->name + " components, " + Count(active.size()) +
                   " of them active";
        all = active;
    }
    out.component = all.front();
    return {};
}

std::string ResolveOperation(std::string_view path, Component*& component,
                             const OperationInfo*& operation) {
    std::string_view clsName, member;
    if (!SplitPath(path, clsName, member))
        return "expected Class.operation, got \"" + std::string(path) + "\"";
    const ClassInfo* cls = Registry::Global().Find(clsName);
    if (!cls) return "no component class \"" + std::string(clsName) + "\"";
    operation = cls->FindOperation(member);
    if (!operation) return "class " + cls->name + " has no operation \"" + std::string(member) + "\"";
    std::vector<Component*> active;
    for (Component* c : ComponentsOf(*cls))
        if (c->gameObject().activeInHierarchy()) active.push_back(c);
    // Stricter than ResolveField: even a lone component must be on an active object. `component`
    // is set only on success, whereas `operation` may already be set when an error is returned.
    if (active.size() != 1)
        return Count(active.size()) + " active " + cls->name + " components (need exactly one)";
    component = active.front();
    return {};
}

std::string FormatValue(const Value& value) {
    if (value.isHandle()) {
        Object* o = detail::ResolveHandle(value.asHandle());
        if (!o) return "null";
        // Tested ahead of the general component case so that a transform shows its world position
        // after the object's name.
        if (auto* t = dynamic_cast<Transform*>(o)) {
            const Vector3 p = t->position();
            return t->gameObject().name() + " " +
                   Value(Value::Array{p.x, p.y, p.z}).ToString();
        }
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().name();
        return o->name();
    }
    if (value.isArray()) {
        std::string s = "[";
        // Recurses, so handles inside an array are shown by name and nested arrays keep their
        // brackets.
        for (std::size_t i = 0; i < value.asArray().size(); ++i)
            s += (i ? ", " : "") + FormatValue(value.asArray()[i]);
        return s + "]";
    }
    return value.ToString();
}

bool ValueMatches(const Value& actual, const std::string& expected) {
    if (actual.isNumber()) {
        const auto want = ParseNumber(expected);
        if (!want) return false;
        // Integers must match exactly, though "3.0" matches 3. Other numbers get a tolerance of
        // 1e-4 for rounding: 0.30001 matches "0.3", 0.301 does not.
        if (actual.isInt()) return static_cast<double>(actual.asInt()) == *want;
        return std::fabs(actual.asNumber() - *want) <= 1e-4;
    }
    if (actual.isBool()) return expected == (actual.asBool() ? "true" : "false");
    if (actual.isNull()) return expected == "null" || expected.empty();
    // Everything else is compared as text, so the expected string must be written just as
    // FormatValue prints it, including the ", " between array elements.
    return FormatValue(actual) == expected;
}

}  // namespace od::scenario
