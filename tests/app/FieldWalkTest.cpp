// Walks every registered field: a scene snippet sets it to a value other than its default, and
// reading it back must give that value while every other field of the class keeps its default.
// A registration bound to the wrong member, or a kind the loader cannot set, shows here.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "backends/scenario/FieldLookup.h"
#include "boot/Boot.h"
#include "engine/host/Engine.h"
#include "engine/loader/SceneLibrary.h"
#include "platform/Registry.h"

namespace od {
namespace {

// JSON text for a value of `type` that differs from `current`, and the value to read back
// ("Other" names the referenced object). Returns false for kinds with no such value here.
bool Different(const FieldType& type, const Value& current, std::string& json) {
    auto num = [](double d) {
        std::string s = Value(d).ToString();
        return s;
    };
    switch (type.kind) {
        case FieldKind::Bool: json = current.isBool() && current.asBool() ? "false" : "true"; return true;
        case FieldKind::Int: json = std::to_string((current.isInt() ? current.asInt() : 0) + 7); return true;
        case FieldKind::Float: {
            // A small step towards the middle stays inside ranges such as 0..1.
            const double d = current.isNumber() ? current.asNumber() : 0;
            json = num(d > 0.5 ? d - 0.25 : d + 0.25);
            return true;
        }
        case FieldKind::String: json = "\"walked " + current.ToString() + "\""; return true;
        case FieldKind::Vector2:
        case FieldKind::Vector3:
        case FieldKind::Color: {
            // A record's member comes with no current value: from zeros then.
            const std::size_t n = current.isArray()                ? current.asArray().size()
                                  : type.kind == FieldKind::Vector2 ? 2
                                  : type.kind == FieldKind::Vector3 ? 3
                                                                    : 4;
            json = "[";
            for (std::size_t i = 0; i < n; ++i) {
                const double d = current.isArray() ? current.asArray()[i].asNumber() : 0;
                json += (i ? ", " : "") + num(d + 0.25);
            }
            json += "]";
            return true;
        }
        case FieldKind::Quaternion: json = "[10, 20, 30]"; return true;
        case FieldKind::Enum: {
            const auto& names = *type.enumNames;
            if (names.size() < 2) return false;
            json = "\"" + (current.ToString() == names[0] ? names[1] : names[0]) + "\"";
            return true;
        }
        case FieldKind::ObjectRef: json = R"({"ref": "other"})"; return true;
        case FieldKind::ComponentRef: {
            const ClassInfo* target = Registry::Global().Find(std::type_index(*type.componentType));
            if (!target) return false;
            json = R"({"ref": "other", "component": ")" + target->name + "\"}";
            return true;
        }
        case FieldKind::Curve: json = "[[0, 1], [1, 2]]"; return true;
        case FieldKind::Record: {
            json = "{";
            bool any = false;
            for (const auto& m : type.record->members) {
                std::string member;
                if (!Different(m.type, Value(), member)) continue;
                json += std::string(any ? ", " : "") + "\"" + m.name + "\": " + member;
                any = true;
            }
            json += "}";
            return any;
        }
        case FieldKind::Array: {
            std::string element;
            if (!Different(*type.element, Value(), element)) return false;
            json = "[" + element + "]";
            return true;
        }
        case FieldKind::AudioClip: return false;  // the clip library is the audio tests' concern
    }
    return false;
}

// Values compare as the scenario player prints them, numbers within float noise.
bool Same(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) return std::fabs(a.asNumber() - b.asNumber()) < 1e-3;
    if (a.isArray() && b.isArray()) {
        if (a.asArray().size() != b.asArray().size()) return false;
        for (std::size_t i = 0; i < a.asArray().size(); ++i)
            if (!Same(a.asArray()[i], b.asArray()[i])) return false;
        return true;
    }
    if (a.isRecord() && b.isRecord()) {
        if (a.asRecord().size() != b.asRecord().size()) return false;
        for (std::size_t i = 0; i < a.asRecord().size(); ++i)
            if (!Same(a.asRecord()[i].second, b.asRecord()[i].second)) return false;
        return true;
    }
    return scenario::FormatValue(a) == scenario::FormatValue(b);
}

TEST(FieldWalk, EveryRegisteredFieldLoadsAndReadsBackAlone) {
    RegisterEverything();
    int walked = 0;
    for (const ClassInfo* cls : Registry::Global().classes()) {
        if (cls->name == "Transform") continue;  // the transform is written as "transform"
        const auto defaults = cls->create();
        for (const MemberInfo& field : cls->fields) {
            if (field.isStatic) continue;
            std::string json;
            if (!Different(field.type, field.get(defaults.get()), json)) continue;
            // The referenced object carries one of every component a reference may ask for.
            std::string otherComponents;
            if (field.type.kind == FieldKind::ComponentRef ||
                (field.type.kind == FieldKind::Array && field.type.element->kind == FieldKind::ComponentRef)) {
                const auto* t = field.type.kind == FieldKind::Array ? field.type.element->componentType
                                                                     : field.type.componentType;
                const ClassInfo* target = Registry::Global().Find(std::type_index(*t));
                if (target && target->name != "Transform")
                    otherComponents = R"({"type": ")" + target->name + "\"}";
            }
            const std::string scene = R"({"objects": [
                {"id": "other", "name": "Other", "components": [)" + otherComponents + R"(]},
                {"name": "Walked", "components": [{"type": ")" + cls->name +
                                      R"(", "fields": {")" + field.name + "\": " + json + "}}]}]}";
            engine::LoadError error;
            auto library = engine::SceneLibrary::Open(
                engine::AssetFiles::InMemory(
                    {{"scenes/build.json",
                      R"({"first": "Walk", "scenes": [{"name": "Walk", "file": "Walk.json"}]})"},
                     {"scenes/Walk.json", scene}}),
                &error);
            ASSERT_TRUE(library) << error.message();
            std::vector<SceneObject*> roots;
            engine::Engine engine([](std::string_view, engine::World&, int) { return std::string(); },
                                  [](std::string_view) { return true; });
            auto failed = library->BuildDetached("Walk", engine.world(), &roots);
            ASSERT_FALSE(failed) << cls->name << "." << field.name << ": " << failed->message()
                                 << "\n" << scene;
            ASSERT_EQ(roots.size(), 2u);
            Component* walkedComponent = roots[1]->components().back().get();
            for (const MemberInfo& other : cls->fields) {
                if (other.isStatic) continue;
                const Value got = other.get(walkedComponent);
                if (&other == &field) {
                    EXPECT_FALSE(Same(got, field.get(defaults.get())))
                        << cls->name << "." << field.name << " kept its default after " << json;
                } else {
                    EXPECT_TRUE(Same(got, other.get(defaults.get())))
                        << cls->name << "." << other.name << " changed when " << field.name
                        << " was set";
                }
            }
            for (SceneObject* r : roots) engine.world().DiscardDetached(r);
            ++walked;
        }
    }
    EXPECT_GT(walked, 0);
}

}  // namespace
}  // namespace od
