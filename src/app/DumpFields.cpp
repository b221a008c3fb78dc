/*
 * Prints the registered classes in name order, each with its fields, their kinds and values, and
 * then its operations. The values come from an instance created just for the listing, so they show
 * what a new component starts with; static fields show their current value.
 */
#include "app/DumpFields.h"

#include <algorithm>

#include "backends/scenario/FieldLookup.h"
#include "platform/Registry.h"

namespace od {

namespace {
// Arrays call this again for their element, so an array of int arrays reads "array of array of
// int".
std::string KindName(const FieldType& t) {
    switch (t.kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Vector2: return "Vector2";
        case FieldKind::Vector3: return "Vector3";
        case FieldKind::Quaternion: return "rotation";
        case FieldKind::Color: return "Color";
        case FieldKind::Enum: return "enum " + t.enumName;
        case FieldKind::ObjectRef: return "object";
        case FieldKind::ComponentRef: return "ref " + detail::ClassNameOf(*t.componentType);
        case FieldKind::AudioClip: return "clip";
        case FieldKind::Curve: return "curve";
        case FieldKind::Record: return "record " + t.record->name;
        case FieldKind::Array: return "array of " + KindName(*t.element);
    }
    // Reached only by a kind without a case above; with no default label, compilers can warn when
    // one is added.
    return "?";
}

// No argument gives empty text, so an operation without one prints as "LoadRewardedVideo()".
const char* ArgName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
    }
    return "";
}
}  // namespace

void DumpFields(std::ostream& out) {
    auto classes = Registry::Global().classes();
    // Sorts this function's own list, which makes the output independent of the order of
    // registration.
    std::sort(classes.begin(), classes.end(),
              [](const ClassInfo* a, const ClassInfo* b) { return a->name < b->name; });
    for (const ClassInfo* c : classes) {
        out << c->name << "\n";
        auto instance = c->create();
        for (const MemberInfo& f : c->fields) {
            // A static field belongs to no instance, so its getter is called with null.
            out << "  " << (f.isStatic ? "static " : "") << f.name << ": " << KindName(f.type)
                << " = " << scenario::FormatValue(f.get(f.isStatic ? nullptr : instance.get()))
                << "\n";
        }
        for (const OperationInfo& o : c->operations)
            out << "  " << o.name << "(" << ArgName(o.arg) << ")\n";
    }
}

}  // namespace od
