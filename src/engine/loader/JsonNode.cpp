/*
 * Looks up members in a parsed JSON tree and words the messages about content that does not fit.
 * The lookups scan members in file order and return pointers into the node's own items, valid only
 * while that node is left unchanged.
 */
#include "engine/loader/JsonNode.h"

#include <algorithm>

#include "engine/loader/LoadError.h"

namespace od::engine {

// Array elements share `items` and have no key, so without the kind test an empty name could match
// one.
const JsonNode* JsonNode::Find(std::string_view name) const {
    if (kind != Kind::Object) return nullptr;
    for (const JsonNode& member : items)
        if (member.key == name) return &member;
    return nullptr;
}

const JsonNode* JsonNode::FirstUnknownMember(
    std::initializer_list<std::string_view> allowed) const {
    if (kind != Kind::Object) return nullptr;
    for (const JsonNode& member : items) {
        if (std::find(allowed.begin(), allowed.end(), member.key) == allowed.end()) return &member;
    }
    return nullptr;
}

const char* JsonNode::kindName() const {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a bool";
        case Kind::Int:
            return "an integer";
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    // Reached only if `kind` holds a value outside the enum.
    return "a value";
}

// Label "first" and a number 3 give "first: expected a string, found an integer"; an empty label
// drops the prefix, as for a file's root.
std::string ExpectedMessage(std::string_view label, std::string_view what, const JsonNode& found) {
    std::string out(label);
    if (!out.empty()) out += ": ";
    return out + "expected " + std::string(what) + ", found " + found.kindName();
}

std::string UnknownKeyMessage(const JsonNode& member, std::string_view where) {
    return "unknown key " + Quoted(member.key) + " of " + std::string(where);
}

}  // namespace od::engine
