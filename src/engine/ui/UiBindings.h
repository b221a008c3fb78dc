#pragma once

#include <string_view>
#include <vector>

#include "platform/Fields.h"
#include "platform/UiBinding.h"
#include "platform/Value.h"

namespace od::engine {

// Runs each binding in order through the registry's operations. `caller` names the element in
// log lines ("Button 'Play'"). `eventValue`, when given, is passed to bool operations whose
// binding has no argument of its own (a toggle's new state). A binding whose target or
// operation is missing, or whose argument does not convert, logs one line and is skipped.
void RunBindings(const std::vector<UiBinding>& bindings, std::string_view caller,
                 const Value* eventValue = nullptr);


}  // namespace od::engine
