#pragma once

#include <string>
#include <utility>

#include "platform/Fields.h"

namespace od {

// A configured text that must never be shown: scene files set it like any string, code reads
// `value`, and every printed form (field lists, scenario prints and expectations) reads
// "<secret>" once it is set. A copy made through the field registry does not carry it.
struct SecretString {
    static constexpr const char* kMasked = "<secret>";

    std::string value;

    SecretString() = default;
    explicit SecretString(std::string v) : value(std::move(v)) {}
    bool empty() const { return value.empty(); }
};

template <>
struct FieldTraits<SecretString> {
    static FieldType Type() { return {FieldKind::String}; }
    static Value Get(const SecretString& s) {
        return s.empty() ? Value(std::string()) : Value(SecretString::kMasked);
    }
    static std::string Set(SecretString& s, const Value& in) {
        if (!in.isString()) return detail::TypeError("a string", in);
        s.value = in.asString();
        return {};
    }
};

}  // namespace od
