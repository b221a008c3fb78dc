#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace od {

// The desktop player is a program of its own, so that a headless start loads no window, font,
// GL or image library: `overdrive` hands a windowed run or a screenshot over to it, with the
// same arguments.

// An X or Wayland session is there to show a window in.
bool SessionThere();

// The desktop player installed with this program (beside it in the build tree, in the
// libexec folder once installed), or an empty path when there is none.
std::filesystem::path FindDesktopPlayer();

// Replaces this process with the desktop player, given `args` (the command line without the
// program's name). Returns only when that fails, with the reason.
std::string RunDesktopPlayer(const std::filesystem::path& player, const std::vector<std::string>& args);

}  // namespace od
