/*
 * Picks the log file of a desktop run, first moving the previous run's log aside so that one older
 * log is kept. A state folder that cannot be had, or a move that fails, ends in one warning and no
 * file.
 */
#include "app/DesktopLog.h"

#include <system_error>

#include "engine/store/DataDir.h"

namespace od {

DesktopLog RotateDesktopLog(const std::filesystem::path& folder) {
    const auto file = folder / "overdrive.log";
    std::error_code ec;
    // If the test itself fails, it reads as no file and nothing is moved.
    if (std::filesystem::exists(file, ec)) {
        auto previous = file;
        previous += ".1";
        std::filesystem::rename(file, previous, ec);  // replaces the older one in one step
        if (ec) return {{}, "cannot keep the previous log as " + previous.string() + ": " + ec.message()};
    }
    return {file, {}};
}

}  // namespace od

namespace od {

std::optional<std::filesystem::path> ChooseDesktopLog(std::ostream& warnings) {
    const DataDirResult dir = ResolveStateDir();
    DesktopLog log = dir.error.empty() ? RotateDesktopLog(dir.path) : DesktopLog{{}, dir.error};
    if (log.error.empty()) return log.file;
    warnings << "overdrive: " << log.error << "; the log goes to the terminal\n";
    return std::nullopt;
}

}  // namespace od
