/*
 * Gathers SDL events between frames and turns them into what the game reads once a frame. Handle
 * records held keys and buttons as levels, pointer changes as an ordered queue and shortcuts as
 * flags; only the window mode switches at once. Apply then replays the queue through the router,
 * moves the menu focus, queues button presses for the user interface and gives the InputSystem one
 * snapshot. While an ad covers the game, TakeAdClose drains the same queue and flags first, so
 * nothing meant for the ad is left for a later Apply.
 */
#include "backends/desktop/DesktopInput.h"

#include <SDL.h>

#include <algorithm>

#include "backends/desktop/KeyMap.h"
#include "backends/desktop/SceneButtons.h"
#include "engine/app/ScreenState.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiEventQueue.h"

namespace od::desktop {

namespace {

// Scales points to pixels and flips y. With a window of 800x600 points and 1600x1200 pixels, (100,
// 50) becomes (200, 1200 - 100) = (200, 1100). A window size of zero falls back to a scale of 1
// instead of dividing by it.
Vector2 FromWindow(int x, int y, const DesktopInput::Viewport& v) {
    const float sx = v.windowSize.x > 0 ? v.drawableSize.x / v.windowSize.x : 1;
    const float sy = v.windowSize.y > 0 ? v.drawableSize.y / v.windowSize.y : 1;
    return {static_cast<float>(x) * sx, v.drawableSize.y - static_cast<float>(y) * sy};
}

// SDL numbers the buttons 1 (left), 2 (middle), 3 (right); the game 0, 2, 1.
int GameButton(std::uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// Without the player's devices pads_ stays empty. Handle returns early in that case, which is why
// it can use pads_ unchecked, while Apply and its helpers test it first.
DesktopInput::DesktopInput(bool fromPlayer) : fromPlayer_(fromPlayer) {
    if (fromPlayer_) pads_.emplace();
}

// A key already held is ignored, so the one-shot flags are set once per press. downSinceApply_
// remembers that the press is new since the last frame, which KeyUp needs to recognize a tap.
void DesktopInput::KeyDown(KeyCode key) {
    if (key == KeyCode::None || held_.count(key)) return;
    held_.insert(key);
    downSinceApply_.insert(key);
    if (key == KeyCode::Escape) backPressed_ = true;
    if (key == KeyCode::R) resetRequested_ = true;
    // F11 and Alt+Enter switch the window mode anywhere; Enter with Alt presses nothing.
    const bool alt = held_.count(KeyCode::LeftAlt) || held_.count(KeyCode::RightAlt);
    if (key == KeyCode::F11 || (key == KeyCode::Return && alt)) {
        auto& screen = engine::ScreenState::Global();
        screen.SetFullScreen(!screen.fullScreen());
    } else if (key == KeyCode::Return) {
        defaultRequested_ = true;
    }
}

void DesktopInput::KeyUp(KeyCode key) {
    // A release without a recorded press, such as one after FocusLost cleared held_, does nothing.
    if (!held_.erase(key)) return;
    // Down and up between two frames: the game still sees it held for one frame.
    if (downSinceApply_.count(key)) tapped_.insert(key);
}

void DesktopInput::FocusLost() {
    // Releases that happen elsewhere never reach us: let go of everything now.
    held_.clear();
    mouseButtons_ = {};
    // Each finger gets a Cancel rather than an Up, so a lost focus does not count as a release on
    // a button.
    for (const auto& [pointer, position] : fingers_)
        pending_.push_back({PointerEvent::Cancel, pointer, position});
    fingers_.clear();
    fingerIds_.clear();
    pending_.push_back({PointerEvent::Cancel, PointerRouter::kMouse, mouse_});
    pauseRequested_ = true;
}

void DesktopInput::Finger(const SDL_Event& e, const Viewport& v) {
    // SDL gives finger positions as fractions of the window with y down: y = 0.25 on 1200 pixels
    // becomes 0.75 * 1200 = 900.
    const Vector2 position{e.tfinger.x * v.drawableSize.x, (1 - e.tfinger.y) * v.drawableSize.y};
    const std::int64_t sdlId = e.tfinger.fingerId;
    if (e.type == SDL_FINGERDOWN) {
        // Each touch gets a new pointer id, so a finger id that SDL uses again is not taken for
        // the earlier touch.
        const int id = nextFinger_++;
        fingerIds_[sdlId] = id;
        fingers_.emplace_back(id, position);
        pending_.push_back({PointerEvent::Down, id, position});
        return;
    }
    auto known = fingerIds_.find(sdlId);
    // The finger is unknown when FocusLost has already cancelled it; its later moves and release
    // must not reach the router.
    if (known == fingerIds_.end()) return;
    const int id = known->second;
    auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                               [id](const auto& f) { return f.first == id; });
    if (e.type == SDL_FINGERMOTION) {
        if (finger != fingers_.end()) finger->second = position;
        pending_.push_back({PointerEvent::Move, id, position});
        return;
    }
    if (finger != fingers_.end()) fingers_.erase(finger);
    fingerIds_.erase(known);
    pending_.push_back({PointerEvent::Up, id, position});
}

void DesktopInput::Handle(const SDL_Event& e, const Viewport& v) {
    if (!fromPlayer_) return;
    switch (e.type) {
        case SDL_KEYDOWN:
            // KeyDown would drop repeats of a held key anyway, but after FocusLost has emptied
            // held_ a repeat would pass as a new press.
            if (!e.key.repeat) KeyDown(KeyCodeFromSdl(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            KeyUp(KeyCodeFromSdl(e.key.keysym.sym));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as fingers
            mouse_ = FromWindow(e.motion.x, e.motion.y, v);
            pending_.push_back({PointerEvent::Move, PointerRouter::kMouse, mouse_});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = GameButton(e.button.button);
            if (b < 0) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            mouseButtons_[b] = down;
            mouse_ = FromWindow(e.button.x, e.button.y, v);
            // The game reads every mapped button as a level, but only the left one presses the
            // user interface.
            if (b == 0)
                pending_.push_back(
                    {down ? PointerEvent::Down : PointerEvent::Up, PointerRouter::kMouse, mouse_});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Finger(e, v);
            break;
        case SDL_WINDOWEVENT:
            // A window (or a browser tab) out of sight pauses the run as a lost focus does.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                FocusLost();
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
            if (pads_->Handle(e)) pauseRequested_ = true;
            break;
        default:
            break;
    }
}

// Turns the flags into presses of the scene's own buttons, found by the operations bound to them.
// The flags are cleared at the end even when no button was found, so an old request cannot fire in
// a later scene.
void DesktopInput::PressShortcuts(const engine::World& world) {
    auto& queue = engine::UiEventQueue::Global();
    if (pads_ && pads_->TakeStartPress()) pauseRequested_ = true;
    if (pads_ && pads_->TakeResetPress()) resetRequested_ = true;
    // A live resume button means the run is paused already: the back key resumes it, and
    // nothing else pauses it a second time (which would ask for another ad).
    if (Button* resume = ButtonBoundTo(world, kResumeOperations)) {
        if (backPressed_) queue.QueuePress(*resume);
    } else if (pauseRequested_ || backPressed_) {
        if (Button* b = ButtonBoundTo(world, kPauseOperations)) queue.QueuePress(*b);
    }
    if (resetRequested_)
        if (Button* b = ButtonBoundTo(world, kResetOperations)) queue.QueuePress(*b);
    if (defaultRequested_) {
        // The focused button goes before the default one, so Enter presses what the player has
        // selected.
        Button* focused = focus_.Focused(world);
        if (Button* b = focused ? focused : DefaultButton(world)) queue.QueuePress(*b);
    }
    pauseRequested_ = resetRequested_ = defaultRequested_ = backPressed_ = false;
}

// Finds the menu keys that went down or up by comparing this frame's set with navigationHeld_. One
// set serves keyboard and pad, so a key held on one and then pressed on the other is not a second
// press. The scenario's keys are not part of it.
void DesktopInput::Navigate(const engine::World& world, Vector2 screen) {
    std::set<KeyCode> now;
    for (KeyCode k : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
                      KeyCode::RightArrow, KeyCode::Tab, KeyCode::Escape})
        if (held_.count(k) || tapped_.count(k)) now.insert(k);
    if (pads_) {
        for (KeyCode k : pads_->MenuKeys()) now.insert(k);
        if (pads_->HeldKeys().count(KeyCode::Escape)) now.insert(KeyCode::Escape);
    }
    std::vector<KeyCode> down, up;
    for (KeyCode k : now)
        if (!navigationHeld_.count(k)) down.push_back(k);
    for (KeyCode k : navigationHeld_)
        if (!now.count(k)) up.push_back(k);
    // A key tapped between two frames went up as well.
    for (KeyCode k : now)
        if (tapped_.count(k) && !held_.count(k)) up.push_back(k);
    navigationHeld_ = now;
    // A tapped key has ended within this frame. Left in the set, it would be reported as released
    // again next frame, and one tap of Escape could go back two screens.
    for (KeyCode k : tapped_)
        if (!held_.count(k)) navigationHeld_.erase(k);
    if (down.empty() && up.empty()) return;
    // While a car is driven the arrows steer and A is nitro.
    if (DrivingControlsLive(world)) {
        focus_.Clear();
        return;
    }
    const bool shift = held_.count(KeyCode::LeftShift) || held_.count(KeyCode::RightShift);
    for (KeyCode k : down) {
        using Move = MenuFocus::Move;
        if (k == KeyCode::UpArrow) focus_.Step(world, screen, Move::Up);
        if (k == KeyCode::DownArrow) focus_.Step(world, screen, Move::Down);
        if (k == KeyCode::LeftArrow) focus_.Step(world, screen, Move::Left);
        if (k == KeyCode::RightArrow) focus_.Step(world, screen, Move::Right);
        if (k == KeyCode::Tab) focus_.Step(world, screen, shift ? Move::Previous : Move::Next);
        // Return can only come from the pad here, as the keyboard's Enter sets the flag in
        // KeyDown. PressShortcuts uses the flag later in the same frame.
        if (k == KeyCode::Return) defaultRequested_ = true;  // a pad's A
    }
    // On release, as the game's own back-key screens do, so one press goes back one screen.
    if (std::find(up.begin(), up.end(), KeyCode::Escape) != up.end()) {
        for (Button* b : TopPanelButtons(world)) {
            const bool back = std::any_of(b->onClick.begin(), b->onClick.end(), [](const auto& u) {
                return std::find(kBackOperations.begin(), kBackOperations.end(), u.operation) !=
                       kBackOperations.end();
            });
            if (!back) continue;
            engine::UiEventQueue::Global().QueuePress(*b);
            break;
        }
    }
}

// A click closes the ad only if the same pointer goes down and comes up on the button. onAdClose_
// keeps the pointer between calls, since the two events may arrive in different frames; a release
// or cancel removes it.
bool DesktopInput::TakeAdClose(const Rect& closeButton) {
    bool closed = backPressed_;
    for (const PointerEvent& p : pending_) {
        if (p.kind == PointerEvent::Down && closeButton.Contains(p.position))
            onAdClose_.insert(p.pointer);
        if (p.kind == PointerEvent::Up && onAdClose_.count(p.pointer) &&
            closeButton.Contains(p.position))
            closed = true;
        if (p.kind == PointerEvent::Up || p.kind == PointerEvent::Cancel)
            onAdClose_.erase(p.pointer);
    }
    pending_.clear();
    router_.CancelAll();
    // A run paused by a lost focus stays asked for; the shortcuts were meant for the ad.
    backPressed_ = resetRequested_ = defaultRequested_ = false;
    tapped_.clear();
    downSinceApply_.clear();
    return closed;
}

// The order matters: pointer events go first, in the order they came, then Navigate, which may ask
// for the default button, then PressShortcuts, which answers that and clears the flags.
void DesktopInput::Apply(const engine::World& world, Vector2 screen) {
    for (const PointerEvent& p : pending_) {
        switch (p.kind) {
            case PointerEvent::Down:
                router_.Down(world, p.pointer, p.position, screen);
                break;
            case PointerEvent::Move:
                router_.Move(p.pointer, p.position);
                break;
            case PointerEvent::Up:
                router_.Up(p.pointer, p.position, screen);
                break;
            case PointerEvent::Cancel:
                router_.Cancel(p.pointer);
                break;
        }
    }
    pending_.clear();
    Navigate(world, screen);
    PressShortcuts(world);
    router_.UpdatePressed(screen);

    engine::InputState state;
    state.keysHeld = held_;
    if (pads_) {
        for (KeyCode k : pads_->HeldKeys())
            state.keysHeld.insert(k);
        state.pad = pads_->Axes();
    }
    // Added whether or not the player's devices count, so a scenario can drive the game without
    // them.
    state.keysHeld.insert(scenarioKeys_.begin(), scenarioKeys_.end());
    state.keysTapped = tapped_;
    state.mousePosition = mouse_;
    state.mouseButtons = mouseButtons_;
    for (const auto& [id, position] : fingers_)
        state.fingers.push_back({id, position});
    engine::InputSystem::Global().Sample(state);
    // Cleared only now, because Navigate and the snapshot both read the taps. A key still down
    // from here on is an ordinary hold, and its release is no tap.
    tapped_.clear();
    downSinceApply_.clear();
}

}  // namespace od::desktop
