#pragma once

#include <ostream>

namespace od {

// Every registered component with its fields (kind, default) and operations, in a stable text
// form that is checked in and compared in CI.
void DumpFields(std::ostream& out);

}  // namespace od
