/*
 * Turns text into a typed Value for an operation parameter and words the expected kind for
 * messages. The result is written only on success, so the caller's earlier value survives text
 * that does not parse.
 */
#include "engine/reflect/Arguments.h"

#include "platform/Portable.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace od::engine {

namespace {
template <class N>
bool ParseNumber(std::string_view text, N& out) {
    return ParseWhole(text, out);
}

}  // namespace

bool ParseArgument(ArgKind kind, std::string_view text, Value& out) {
    switch (kind) {
        case ArgKind::None:
            out = Value();
            return true;
        case ArgKind::String:
            out = Value(std::string(text));
            return true;
        case ArgKind::Bool:
            // The comparison is exact: "True" or " true" is refused.
            if (text.empty() || text == "false" || text == "0")
                out = Value(false);
            else if (text == "true" || text == "1")
                out = Value(true);
            else
                return false;
            return true;
        case ArgKind::Int: {
            std::int64_t i = 0;
            // Empty text skips the parser and keeps the 0 set above; text the parser turns down
            // fails the argument.
            if (!text.empty() && !ParseNumber(text, i)) return false;
            out = Value(i);
            return true;
        }
        case ArgKind::Float: {
            double d = 0;
            if (!text.empty() && !ParseNumber(text, d)) return false;
            out = Value(d);
            return true;
        }
    }
    // Reached only when kind matches none of the cases above.
    return false;
}

const char* ArgumentKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::Bool: return "a bool";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::String: return "a string";
        // Leaves the switch to share the answer for a kind that matches no case.
        case ArgKind::None: break;
    }
    return "nothing";
}

}  // namespace od::engine
