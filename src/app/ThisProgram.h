#pragma once

#include <filesystem>

namespace od {

// Where this program's file lies, symbolic links resolved (as the kernel names it: one read
// instead of resolving each folder of the path), or an empty path when that cannot be read.
std::filesystem::path ThisProgram();

}  // namespace od
