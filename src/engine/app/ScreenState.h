#pragma once

#include <cstdint>

#include "platform/Screen.h"

namespace od::engine {

// The display as the game sees it. The backend sets the size; an orientation request is
// recorded at once and, when it turns the screen between portrait and landscape, width and
// height swap from the next frame on (frames as counted by the game clock).
class ScreenState {
public:
    static constexpr int kHeadlessWidth = 1280;
    static constexpr int kHeadlessHeight = 720;

    static ScreenState& Global();

    // The backend: the size in pixels as the display now stands.
    void SetSize(int width, int height);

    int width() const;
    int height() const;
    ScreenOrientation orientation() const { return orientation_; }
    void SetOrientation(ScreenOrientation orientation);

    int sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int seconds) { sleepTimeout_ = seconds; }
    // True while the display must stay on.
    bool keepsDisplayOn() const { return sleepTimeout_ == Screen::NeverSleep; }

    // The window mode the game wants; the desktop backend follows it and reports changes of its
    // own (a key that toggles it) here.
    bool fullScreen() const { return fullScreen_; }
    void SetFullScreen(bool full) { fullScreen_ = full; }

    // The headless defaults: 1280 × 720, landscape, the system's sleep setting.
    void Reset() { *this = ScreenState(); }

private:
    bool Turned() const;

    int width_ = kHeadlessWidth;
    int height_ = kHeadlessHeight;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    // Set by a request that turns the screen: the size swaps once the frame count passes it.
    bool turnPending_ = false;
    std::uint64_t turnFrame_ = 0;
    int sleepTimeout_ = Screen::SystemSetting;
    bool fullScreen_ = false;
};

}  // namespace od::engine
