#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "backends/desktop/DesktopInput.h"
#include "backends/desktop/DesktopWindow.h"
#include "backends/desktop/FrameRenderer.h"
#include "backends/desktop/PngFile.h"
#include "backends/loop/GameLoop.h"
#include "backends/scenario/ScenarioPlayer.h"
#include "engine/host/Engine.h"

namespace od::desktop {

// The game in the window: the game loop's frames (with its sound log, addresses and ad
// suspension) plus the player's devices at the input step, and a picture of every frame. While
// a full-screen ad suspends the game, frames still draw and events still arrive.
class DesktopGame {
public:
    // The stored window mode of the desktop (int, 1 full screen): the player's last choice, by
    // the settings screen or by F11 / Alt+Enter.
    static constexpr std::string_view kFullScreenKey = "Fullscreen";

    DesktopGame(engine::Engine& engine, loop::GameLoop& game, DesktopWindow& window,
                FrameRenderer& renderer, DesktopInput& input);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Handles the events that arrived; afterwards `closed()` tells whether the window closed.
    void PumpEvents();
    // One frame `dt` seconds after the previous one: events, the game, the picture, the swap.
    // `capture` keeps the picture, read back before the swap.
    void RunFrame(double dt, bool capture = false);

    bool closed() const { return closed_; }
    // The game asked to quit, or a scene failed to build.
    bool ended() const { return game_.quitRequested() || game_.contentError(); }
    std::optional<RgbaImage> TakeCapture();

    // The scenario player's view: the game loop's, with frames that draw and the back key
    // through the desktop's input.
    scenario::GameAccess Access(double dt);

private:
    static constexpr std::uint64_t kLayoutCheckFrames = 30;  // between checks of the layout

    void Draw();
    // One line per button and scene: a banner strip is meant to stay free of controls.
    void WarnOfButtonsUnderBanners();
    void FollowWindowSize();
    // Puts the window in the mode the game (or a shortcut key) last asked for, and stores it.
    void FollowFullScreenWish();

    engine::Engine& engine_;
    loop::GameLoop& game_;
    DesktopWindow& window_;
    FrameRenderer& renderer_;
    DesktopInput& input_;
    Vector2 pixels_;
    bool drawn_ = false;  // the engine's render step ran during this frame
    bool closed_ = false;
    std::optional<RgbaImage> capture_;
    std::set<std::string> warned_;  // scene and button names already reported
};

}  // namespace od::desktop
