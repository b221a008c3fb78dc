#pragma once

#include <string>
#include <string_view>

#include "engine/loader/JsonNode.h"
#include "engine/loader/LoadError.h"

namespace od::engine {

// Parses JSON text into JsonNodes that know their positions. Deep nesting is refused while
// parsing, before anything recursive walks the tree.
class JsonParser {
public:
    static constexpr int kMaxDepth = 256;

    // On failure returns false and fills *error with `file`, the position and the problem.
    static bool Parse(std::string_view text, const std::string& file, JsonNode* root,
                      LoadError* error);

private:
    class Handler;  // the event callbacks of the JSON library
    struct Cursor;  // an input iterator that reports every character it hands out
    struct Tracker;
};

}  // namespace od::engine
