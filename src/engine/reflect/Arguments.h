#pragma once

#include <string_view>

#include "platform/Fields.h"

namespace od::engine {

// Reads a text argument (a button binding's, a scenario line's) as an operation parameter of
// `kind`: "true"/"false"/"1"/"0" for bool, decimal numbers for int and float, anything for
// string; "" reads as false, 0 or "". Returns false when the text does not read as that kind.
bool ParseArgument(ArgKind kind, std::string_view text, Value& out);

// "a bool", "an integer", ...: what an operation of that kind takes, for messages.
const char* ArgumentKindName(ArgKind kind);

}  // namespace od::engine
