/*
 * Holds the display's size and settings in one shared object behind the od::Screen functions. A
 * turning request leaves the stored size alone and marks it pending; width and height then answer
 * swapped once a later frame begins. The stored size itself is swapped only at the next
 * SetOrientation.
 */
#include "engine/app/ScreenState.h"

#include <utility>

#include "platform/Time.h"

namespace od::engine {

namespace {
bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
bool IsLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}
}  // namespace

ScreenState& ScreenState::Global() {
    static ScreenState screen;
    return screen;
}

void ScreenState::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    // The new size already describes the display as it stands, so a waiting turn would wrongly
    // swap it.
    turnPending_ = false;
}

bool ScreenState::Turned() const {
    // A turn asked for in frame 10 still reads the old size throughout that frame and shows from
    // frame 11.
    return turnPending_ && Time::frameCount() > turnFrame_;
}

int ScreenState::width() const {
    return Turned() ? height_ : width_;
}
int ScreenState::height() const {
    return Turned() ? width_ : height_;
}

void ScreenState::SetOrientation(ScreenOrientation orientation) {
    // Settle a turn that has already shown, so the stored size is the one on display.
    if (Turned()) {
        std::swap(width_, height_);
        turnPending_ = false;
    }
    orientation_ = orientation;
    const bool portraitNow = height_ > width_;
    // At 1280 × 720 a portrait request turns the screen to 720 × 1280, while a landscape one
    // changes only the orientation. An orientation that is neither leaves the size as it is.
    const bool turns = (IsPortrait(orientation) && !portraitNow) ||
                       (IsLandscape(orientation) && portraitNow && width_ != height_);
    // Against the size on display: a second request in the same frame may undo the first.
    turnPending_ = turns;
    turnFrame_ = Time::frameCount();
}

}  // namespace od::engine

namespace od::Screen {

int width() {
    return engine::ScreenState::Global().width();
}
int height() {
    return engine::ScreenState::Global().height();
}
ScreenOrientation orientation() {
    return engine::ScreenState::Global().orientation();
}
void SetOrientation(ScreenOrientation o) {
    engine::ScreenState::Global().SetOrientation(o);
}
int sleepTimeout() {
    return engine::ScreenState::Global().sleepTimeout();
}
bool fullScreen() {
    return engine::ScreenState::Global().fullScreen();
}
void SetFullScreen(bool full) {
    engine::ScreenState::Global().SetFullScreen(full);
}
void SetSleepTimeout(int seconds) {
    engine::ScreenState::Global().SetSleepTimeout(seconds);
}

}  // namespace od::Screen
