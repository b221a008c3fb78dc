#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace od::engine {

// Where a value starts in its file.
struct SourcePos {
    int line = 1;
    int column = 1;  // in characters, not bytes
};

// A parsed JSON value that remembers where it was written, so every complaint about content
// can point at the offending text.
struct JsonNode {
    enum class Kind { Null, Bool, Int, Float, String, Array, Object };

    Kind kind = Kind::Null;
    SourcePos pos;
    std::string key;  // as a member of an object: its key and where the key stands
    SourcePos keyPos;
    bool boolean = false;
    std::int64_t integer = 0;
    double number = 0;
    std::string text;
    std::vector<JsonNode> items;  // array elements, or object members in file order

    bool isObject() const { return kind == Kind::Object; }
    bool isArray() const { return kind == Kind::Array; }
    bool isString() const { return kind == Kind::String; }
    bool isNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    double asNumber() const { return kind == Kind::Int ? static_cast<double>(integer) : number; }

    // The member with that key, or nullptr (also for a value that is not an object).
    const JsonNode* Find(std::string_view name) const;
    // The first member whose key is not among `allowed`, or nullptr.
    const JsonNode* FirstUnknownMember(std::initializer_list<std::string_view> allowed) const;
    // "a string", "an object": the same words the field registry uses for its values.
    const char* kindName() const;
};

// "LABEL: expected WHAT, found a string".
std::string ExpectedMessage(std::string_view label, std::string_view what, const JsonNode& found);
// "unknown key "KEY" of WHERE", for a member that is not part of the format.
std::string UnknownKeyMessage(const JsonNode& member, std::string_view where);

}  // namespace od::engine
