#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "backends/loop/RunOptions.h"

namespace od::engine {
class Engine;
}

namespace od::desktop {

class DesktopWindow;

struct DesktopOptions {
    loop::RunOptions run;  // data folder, start scene, scenario, limits, seed, log
    bool fullscreen = false;
    int width = 1280;  // window size in points when not full screen
    int height = 720;
    // Renders `run.frames` frames (1 when not given) after the scenario at the fixed frame
    // delta, ignoring the player's devices, and writes the last picture here.
    std::optional<std::filesystem::path> screenshot;
    // The window's icon, a PNG of the game's icon set.
    std::optional<std::filesystem::path> icon;
    // The player has a keyboard: the on-screen driving buttons show their keys.
    bool keyCaptions = true;
    // Ends the run when the scenario has, instead of playing on in real time.
    bool endAfterScenario = false;
    // Called once the engine and the window are up, before the first scene loads: a host page
    // looks at the game through them.
    std::function<void(engine::Engine&, DesktopWindow&)> onStarted;
};

// True when a window can be opened here.
bool DisplayAvailable();

// Plays the game in a window until it is closed, the game quits, or a limit is reached. A
// scenario runs first, at the fixed frame delta; then frames follow real time. Exit status as
// the headless runner's: 0, 1 a scenario expectation failed, 2 bad arguments, content or no
// window.
int RunDesktop(const DesktopOptions& options, const loop::Content& content, std::ostream& out,
               std::ostream& err);

}  // namespace od::desktop
