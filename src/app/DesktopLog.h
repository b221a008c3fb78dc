#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace od {

// The desktop player's log file: overdrive.log in the given folder, the previous run's moved to
// overdrive.log.1 first (replacing an older one). `error` is one line when that fails.
struct DesktopLog {
    std::filesystem::path file;
    std::string error;
};
DesktopLog RotateDesktopLog(const std::filesystem::path& folder);

}  // namespace od

namespace od {

// The log file of a desktop run without --log, in the state folder; when none can be had, one
// warning line on `warnings` and nothing (the lines then go to the terminal as in a headless run).
std::optional<std::filesystem::path> ChooseDesktopLog(std::ostream& warnings);

}  // namespace od
