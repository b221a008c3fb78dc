#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Object.h"

namespace od {

// The neutral form of a field's value, shared by the scene loader (which turns scene files into
// it), the registry's setters and getters, and the scenario player (which prints and compares it).
class Value {
public:
    using Array = std::vector<Value>;
    using Record = std::vector<std::pair<std::string, Value>>;  // keeps the file's order
    // A reference to a scene object or a component.
    struct Handle {
        HandleId id;
    };

    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int i) : v_(static_cast<std::int64_t>(i)) {}
    Value(std::int64_t i) : v_(i) {}
    Value(float d) : v_(static_cast<double>(d)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(Array a) : v_(std::move(a)) {}
    Value(Record r) : v_(std::move(r)) {}
    Value(Handle h) : v_(h) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isNumber() const { return isInt() || std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isArray() const { return std::holds_alternative<Array>(v_); }
    bool isRecord() const { return std::holds_alternative<Record>(v_); }
    bool isHandle() const { return std::holds_alternative<Handle>(v_); }

    bool asBool() const { return std::get<bool>(v_); }
    std::int64_t asInt() const { return std::get<std::int64_t>(v_); }
    double asNumber() const {
        return isInt() ? static_cast<double>(std::get<std::int64_t>(v_)) : std::get<double>(v_);
    }
    const std::string& asString() const { return std::get<std::string>(v_); }
    const Array& asArray() const { return std::get<Array>(v_); }
    const Record& asRecord() const { return std::get<Record>(v_); }
    HandleId asHandle() const { return std::get<Handle>(v_).id; }

    // A member of a record, or nullptr.
    const Value* find(std::string_view key) const {
        if (!isRecord()) return nullptr;
        for (const auto& [k, v] : asRecord())
            if (k == key) return &v;
        return nullptr;
    }

    // A short name of what this holds, for error messages ("a string", "an array").
    const char* kindName() const;
    // Text form for printing: numbers in shortest round-trip form, bools as true/false, strings
    // as they are, handles as the target's name ("null" when empty or gone).
    std::string ToString() const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Record, Handle> v_;
};

}  // namespace od
