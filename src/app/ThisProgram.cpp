/*
 * Reads the link /proc/self/exe; an error or a relative target gives an empty path, not an
 * exception.
 */
#include "app/ThisProgram.h"

#include <system_error>

namespace od {

std::filesystem::path ThisProgram() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec || !exe.is_absolute() ? std::filesystem::path() : exe;
}

}  // namespace od
