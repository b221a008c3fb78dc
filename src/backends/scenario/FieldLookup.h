#pragma once

#include <string>
#include <string_view>

#include "platform/Fields.h"

namespace od::scenario {

// A field named as Class.field: the registered class, the field, and the component that holds
// it (nullptr for a class-wide field).
struct FieldTarget {
    const ClassInfo* cls = nullptr;
    const MemberInfo* field = nullptr;
    Component* component = nullptr;

    Value Read() const { return field->get(component); }
};

// The one component of that class in the loaded scenes, active or not; where several exist, the
// one whose object is active (exactly one). Returns "" or what was wrong.
std::string ResolveField(std::string_view path, FieldTarget& out);

// The one component of that class whose object is active, and its operation.
std::string ResolveOperation(std::string_view path, Component*& component,
                             const OperationInfo*& operation);

// A value as the scenario player prints it: references by name (a transform with its position),
// numbers in shortest form, vectors as [x, y, z].
std::string FormatValue(const Value& value);

// Compares as the scenario's expect commands do: numbers as numbers (floats within 1e-4),
// bools as true/false, everything else as text.
bool ValueMatches(const Value& actual, const std::string& expected);


}  // namespace od::scenario
