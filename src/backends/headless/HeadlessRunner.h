#pragma once

#include <ostream>

#include "backends/loop/RunOptions.h"

namespace od::headless {

// Exit status: 0 success, 1 a scenario expectation failed, 2 bad arguments or content.
int RunHeadless(const loop::RunOptions& options, const loop::Content& content, std::ostream& out,
                std::ostream& err);

}  // namespace od::headless
