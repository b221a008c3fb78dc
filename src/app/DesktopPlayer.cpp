/*
 * Tells whether a session is there to show a window, finds the desktop player relative to this
 * program's own path, and replaces the running process with it.
 */
#include "app/DesktopPlayer.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "app/ThisProgram.h"

#ifndef OD_DESKTOP_PLAYER_DIR
#define OD_DESKTOP_PLAYER_DIR ""
#endif

namespace od {

namespace {
constexpr const char* kPlayerName = "overdrive-desktop";

bool Runnable(const std::filesystem::path& p) {
    std::error_code ec;
    // The file type is tested too, because a folder can also pass the X_OK test.
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}
}  // namespace

bool SessionThere() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as not set.
    return (x && *x) || (wayland && *wayland);
}

std::filesystem::path FindDesktopPlayer() {
    const auto exe = ThisProgram();
    if (exe.empty()) return {};
    const auto here = exe.parent_path();
    // The build tree keeps both programs in one folder; an install puts the player in the
    // libexec folder, named relative to the program's own.
    for (const auto& candidate : {here / kPlayerName, here / OD_DESKTOP_PLAYER_DIR / kPlayerName}) {
        // The normal form takes out any ".." steps that the relative player folder brings in.
        if (Runnable(candidate)) return candidate.lexically_normal();
    }
    return {};
}

std::string RunDesktopPlayer(const std::filesystem::path& player,
                             const std::vector<std::string>& args) {
    std::vector<char*> argv;
    const std::string program = player.string();
    // execv wants non-const pointers but does not write through them. The array only borrows the
    // texts of program and args, which outlive the call.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    return "cannot start the desktop player " + program + ": " + std::strerror(errno);
}

}  // namespace od
