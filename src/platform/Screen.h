#pragma once

namespace od {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

namespace Screen {

// Values of the sleep time-out besides a number of seconds.
inline constexpr int NeverSleep = -1;     // the display stays on
inline constexpr int SystemSetting = -2;  // the device's own setting

// The size in pixels. After an orientation request that turns the screen, these report the
// new shape from the next frame on.
int width();
int height();

ScreenOrientation orientation();
void SetOrientation(ScreenOrientation orientation);

int sleepTimeout();
void SetSleepTimeout(int seconds);

// Whether the game fills the display (a desktop window; phones are always full screen). A
// request takes effect by the next frame where the platform has a window to change.
bool fullScreen();
void SetFullScreen(bool full);

}  // namespace Screen
}  // namespace od
