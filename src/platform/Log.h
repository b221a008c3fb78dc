#pragma once

#include <string_view>

namespace od {

// Writes one plain log line, exactly as given.
void Log(std::string_view line);

}  // namespace od
