#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace od {

// The three kinds a stored entry can have. The order matches the alternatives of SettingValue.
enum class SettingKind { Int, Float, String };

using SettingValue = std::variant<int, float, std::string>;

struct SettingEntry {
    std::string key;
    SettingValue value;
};

inline SettingKind KindOf(const SettingValue& value) {
    return static_cast<SettingKind>(value.index());
}

// The kind as it is written in the file's kind column.
inline std::string_view KindName(SettingKind kind) {
    switch (kind) {
        case SettingKind::Int:
            return "int";
        case SettingKind::Float:
            return "float";
        case SettingKind::String:
            return "string";
    }
    return "";
}

}  // namespace od
