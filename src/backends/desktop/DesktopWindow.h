#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Vector2.h"

struct SDL_Window;

namespace od::desktop {

// The game's window with its OpenGL 3.3 core context: landscape, resizable, optionally full
// screen (the desktop's resolution). Owns SDL's video subsystem while it exists.
class DesktopWindow {
public:
    struct Options {
        int width = 1280;  // points
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;  // off for screenshots and benchmarks: frames as fast as they render
    };

    // Check `error()` after construction: "" when the window and its context are up.
    explicit DesktopWindow(const Options& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    const std::string& error() const { return error_; }

    Vector2 drawableSize() const;  // pixels
    Vector2 windowSize() const;    // points, as SDL reports the pointer
    std::uint32_t id() const;
    void Swap();
    // Runs after every swap: where the picture is shown only once control returns to a host
    // loop (the browser's animation frames), this is where the frame waits for it.
    static void SetAfterSwap(std::function<void()> hook);
    // The icon the window manager shows for the window: 8-bit RGBA rows from the top.
    void SetIcon(int width, int height, const std::uint8_t* rgba);

    // Full screen at the desktop's resolution, or back to a window.
    bool fullScreen() const;
    void SetFullScreen(bool full);

    // True when SDL can open a window a person sees here (an X or Wayland session, Xvfb). Without
    // one a window can still be made off screen, which is enough for screenshots.
    static bool DisplayAvailable();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoUp_ = false;
    std::string error_;
};

}  // namespace od::desktop
