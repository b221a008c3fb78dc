/*
 * Keeps the list of open controllers and translates them into key codes and driving axes. Handle
 * must be fed SDL's events: it opens and closes pads and remembers Start and Y presses until they
 * are taken. HeldKeys, MenuKeys and Axes instead read the current state of each open pad when
 * called, so a tap that begins and ends between two calls does not show there.
 */
#include "backends/desktop/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace od::desktop {

namespace {
float Axis(SDL_GameController* c, SDL_GameControllerAxis a) {
    // SDL's sticks reach from -32768 to 32767, so full left comes out a hair below -1; triggers
    // run from 0 to 1.
    return static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f;
}
bool Button(SDL_GameController* c, SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(c, b) != 0;
}
}  // namespace

Gamepads::Gamepads() {
    // The pads already plugged in arrive as "added" events once the subsystem is up.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Gamepads::~Gamepads() {
    // Controllers are closed while the subsystem that owns them is still up.
    for (const Pad& p : pads_)
        SDL_GameControllerClose(p.controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index is only a place in SDL's current list and shifts as pads come and go; the
    // instance id stays with the pad while it is connected, so that is what is stored.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad announced twice must not get two entries: each would count as an open controller, and
    // removal closes only one.
    if (std::any_of(pads_.begin(), pads_.end(),
                    [&](const Pad& p) { return p.instance == instance; }))
        return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) pads_.push_back({c, instance});
}

// Returns true only when a pad in the list was removed; presses and newly added pads give false
// even though they were dealt with.
bool Gamepads::Handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        // From the event, not the level: a quick tap between two frames still counts.
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) startPressed_ = true;
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_Y) resetPressed_ = true;
        return false;
    }
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // In an added event `which` is a device index, in a removed event it is an instance id, so
        // the two cannot be looked up the same way.
        Open(event.cdevice.which);
        return false;
    }
    if (event.type != SDL_CONTROLLERDEVICEREMOVED) return false;
    auto it = std::find_if(pads_.begin(), pads_.end(),
                           [&](const Pad& p) { return p.instance == event.cdevice.which; });
    if (it == pads_.end()) return false;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    return true;
}

// Keys for driving, merged over all pads. Two pads steering opposite ways put both arrows in the
// set.
std::set<KeyCode> Gamepads::HeldKeys() const {
    std::set<KeyCode> keys;
    for (const Pad& p : pads_) {
        SDL_GameController* c = p.controller;
        const float steer = Axis(c, SDL_CONTROLLER_AXIS_LEFTX);
        if (steer < -kStickThreshold || Button(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT))
            keys.insert(KeyCode::LeftArrow);
        if (steer > kStickThreshold || Button(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
            keys.insert(KeyCode::RightArrow);
        // A stands for N here but for Return in MenuKeys, so the two sets are not interchangeable.
        if (Button(c, SDL_CONTROLLER_BUTTON_A)) keys.insert(KeyCode::N);
        if (Button(c, SDL_CONTROLLER_BUTTON_B)) keys.insert(KeyCode::Escape);
        if (Button(c, SDL_CONTROLLER_BUTTON_X)) keys.insert(KeyCode::Space);
    }
    return keys;
}

engine::InputState::Pad Gamepads::Axes() const {
    // Of several pads, the one pushed furthest on each axis drives.
    engine::InputState::Pad out;
    // Compares sizes but keeps the sign: of -0.4 and 0.3 the result is -0.4. On a tie the earlier
    // value stays. kStickThreshold plays no part here.
    auto further = [](float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; };
    for (const Pad& p : pads_) {
        out.steer = further(out.steer, Axis(p.controller, SDL_CONTROLLER_AXIS_LEFTX));
        out.gas = further(out.gas, Axis(p.controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        out.brake = further(out.brake, Axis(p.controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    }
    return out;
}

// Reading clears the flag, so a press is reported once, and several presses between two calls
// count as one.
bool Gamepads::TakeResetPress() {
    const bool pressed = resetPressed_;
    resetPressed_ = false;
    return pressed;
}

// Unlike HeldKeys this reads the vertical axis too, and a stick pushed diagonally past the
// threshold on both axes gives two arrows at once.
std::set<KeyCode> Gamepads::MenuKeys() const {
    std::set<KeyCode> keys;
    for (const Pad& p : pads_) {
        SDL_GameController* c = p.controller;
        const float x = Axis(c, SDL_CONTROLLER_AXIS_LEFTX);
        const float y = Axis(c, SDL_CONTROLLER_AXIS_LEFTY);  // +y down
        if (y < -kStickThreshold || Button(c, SDL_CONTROLLER_BUTTON_DPAD_UP))
            keys.insert(KeyCode::UpArrow);
        if (y > kStickThreshold || Button(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN))
            keys.insert(KeyCode::DownArrow);
        if (x < -kStickThreshold || Button(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT))
            keys.insert(KeyCode::LeftArrow);
        if (x > kStickThreshold || Button(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
            keys.insert(KeyCode::RightArrow);
        if (Button(c, SDL_CONTROLLER_BUTTON_A)) keys.insert(KeyCode::Return);
    }
    return keys;
}

// Works like TakeResetPress on a flag of its own, so taking one press leaves the other waiting.
bool Gamepads::TakeStartPress() {
    const bool pressed = startPressed_;
    startPressed_ = false;
    return pressed;
}

}  // namespace od::desktop
