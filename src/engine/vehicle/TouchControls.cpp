/*
 * Turns fingers, the mouse, keys, a gamepad and scripted holds into the driving inputs of the
 * active player vehicle. Each frame OnUpdate calls ReadControls, which fills held_ and reports
 * presses and releases by comparing it with previous_; Feed then writes the inputs, if the vehicle
 * may be controlled and has no external controller. Key bindings and scripted holds live in
 * function statics, so they outlast any one object. Arrays with one entry per control are indexed
 * by the Control value, so their order must stay in step with that enum.
 */
#include "platform/TouchControls.h"

#include <cmath>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/UiLayout.h"
#include "platform/Button.h"
#include "platform/KeyCode.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"

namespace od {

namespace {
using Control = TouchControls::Control;

// A scripted hold stays on from frame to frame until a script lifts it or ReleaseScriptedHolds
// clears the whole array.
std::array<bool, TouchControls::kControlCount>& ScriptedHolds() {
    static std::array<bool, TouchControls::kControlCount> holds{};
    return holds;
}

// Two keys per control, in Control order: the one the player may rebind, and a fixed second one
// (None where there is only one).
constexpr KeyCode kDefaultKeys[TouchControls::kControlCount] = {
    KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D, KeyCode::Space, KeyCode::LeftShift};
constexpr KeyCode kSecondKeys[TouchControls::kControlCount] = {
    KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
    KeyCode::RightArrow, KeyCode::None, KeyCode::N};

// Filled from the defaults on first use; after that SetKey changes the entries in place.
std::array<KeyCode, TouchControls::kControlCount>& BoundKeys() {
    static std::array<KeyCode, TouchControls::kControlCount> keys = [] {
        std::array<KeyCode, TouchControls::kControlCount> k{};
        for (int i = 0; i < TouchControls::kControlCount; ++i)
            k[static_cast<std::size_t>(i)] = kDefaultKeys[i];
        return k;
    }();
    return keys;
}

// ControlFromName and ControlName both read this table, so a name converts to a control and back
// without loss.
constexpr std::string_view kNames[TouchControls::kControlCount] = {"gas",   "brake",     "left",
                                                                   "right", "handbrake", "nitro"};

// Where fingers and the mouse press the screen during this frame.
std::vector<Vector2> PressPoints() {
    const auto& input = engine::InputSystem::Global();
    std::vector<Vector2> points;
    for (const Touch& t : input.touches()) {
        // A finger that has just lifted can still be listed; counting it would hold the button a
        // frame too long.
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            points.push_back(t.position);
    }
    if (input.mouseButton(0)) points.push_back(input.mousePosition());
    return points;
}

bool PointerOn(const SceneObject& button, const std::vector<Vector2>& points) {
    if (points.empty()) return false;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Worked out anew on each call from the current screen size, so the touch area follows a
    // resize or rotation.
    const Rect r = engine::ScreenRect(button, screen);
    for (Vector2 p : points)
        if (r.Contains(p)) return true;
    return false;
}
}  // namespace

void TouchControls::HoldFromScript(Control control, bool held) {
    ScriptedHolds()[Index(control)] = held;
}

void TouchControls::ReleaseScriptedHolds() {
    ScriptedHolds() = {};
}

// The match is exact, including case. On an unknown name `out` keeps its old value, so the result
// must be checked first.
bool TouchControls::ControlFromName(std::string_view name, Control& out) {
    for (int i = 0; i < kControlCount; ++i) {
        if (kNames[i] == name) {
            out = static_cast<Control>(i);
            return true;
        }
    }
    return false;
}

std::string_view TouchControls::ControlName(Control control) {
    return kNames[Index(control)];
}

KeyCode TouchControls::Key(Control control) {
    return BoundKeys()[static_cast<std::size_t>(Index(control))];
}

KeyCode TouchControls::DefaultKey(Control control) {
    return kDefaultKeys[Index(control)];
}

KeyCode TouchControls::SecondKey(Control control) {
    return kSecondKeys[Index(control)];
}

// Binding None leaves the control with its second key, if it has one. Two controls given the same
// key are both held by it.
void TouchControls::SetKey(Control control, KeyCode key) {
    BoundKeys()[static_cast<std::size_t>(Index(control))] = key;
}

// An empty string means the value is accepted. NaN fails both comparisons and is refused with the
// message.
std::string TouchControls::CheckBoost(const float& boost) {
    if (boost >= 1 && boost <= 2.5f) return {};
    return "a boost lies between 1 (none) and 2.5";
}

std::string TouchControls::CheckOpacity(const float& opacity) {
    if (opacity >= 0 && opacity <= 1) return {};
    return "an opacity lies between 0 (unseen) and 1";
}

void TouchControls::ReadControls() {
    const auto& input = engine::InputSystem::Global();
    const std::vector<Vector2> points = pointersHold ? PressPoints() : std::vector<Vector2>();
    const Ref<SceneObject>* buttons[kControlCount] = {&gasButton,   &brakeButton,     &leftButton,
                                                      &rightButton, &handbrakeButton, &nitroButton};
    // Must come before held_ is rewritten, or the loop at the end would find no change to report.
    previous_ = held_;
    for (int i = 0; i < kControlCount; ++i) {
        const KeyCode bound = BoundKeys()[static_cast<std::size_t>(i)];
        const bool byKey = (bound != KeyCode::None && input.key(bound)) ||
                           (kSecondKeys[i] != KeyCode::None && input.key(kSecondKeys[i]));
        bool on = byKey || ScriptedHolds()[i];
        if (SceneObject* button = buttons[i]->get()) {
            const Button* b = button->GetComponent<Button>();
            // A control with a button works only while that button is active in the scene: hiding
            // it also silences its keys and scripted hold. A control without a button listens to
            // keys and scripts alone.
            on = button->activeInHierarchy() &&
                 (on || PointerOn(*button, points) || (pointersHold && b && b->pressed()));
        }
        held_[i] = on;
    }
    // Runs after the whole of held_ is filled, so a handler that asks about another control sees
    // this frame's state and not a mix of two frames.
    for (int i = 0; i < kControlCount; ++i) {
        if (held_[i] && !previous_[i]) OnControlPressed(static_cast<Control>(i));
        if (!held_[i] && previous_[i]) OnControlReleased(static_cast<Control>(i));
    }
}

// Rescales what lies beyond the dead zone to 0..1 and keeps the sign, so the axis starts from 0
// instead of jumping. With a dead zone of 0.2, a raw -0.6 gives (0.6 - 0.2) / 0.8, so -0.5. The
// dead zone must be below 1.
float TouchControls::PadAxis(float raw, float deadZone) {
    if (!std::isfinite(raw)) return 0;
    const float magnitude = std::fabs(raw);
    if (magnitude <= deadZone) return 0;
    return std::copysign(Mathf::Clamp01((magnitude - deadZone) / (1 - deadZone)), raw);
}

float TouchControls::RampSteer(float current, float target, float dt) {
    // Letting go (or turning the other way) travels faster than turning in.
    const bool outward = target != 0 && (current == 0 || (current > 0) == (target > 0)) &&
                         std::fabs(target) >= std::fabs(current);
    const float time = outward ? kSteerRampIn : kSteerRampOut;
    // The ramp times are seconds per unit of steering: a time of 0.5 and a dt of 0.1 move the
    // value by at most 0.2.
    return Mathf::MoveTowards(current, target, dt / time);
}

void TouchControls::Feed(VehicleController& vehicle) {
    // When the player changes cars, the old one would otherwise keep its last throttle and
    // steering. A car under an external controller is left to it.
    if (fed_ && fed_.get() != &vehicle && !fed_->externalController) fed_->ReleaseInputs();
    fed_ = &vehicle;
    const auto& pad = engine::InputSystem::Global().pad();
    const bool nitro = held(Control::Nitro);
    const float padGas = PadAxis(pad.gas, kTriggerDeadZone);
    const float padBrake = PadAxis(pad.brake, kTriggerDeadZone);
    const float padSteer = PadAxis(pad.steer, kStickDeadZone);
    // Nitro counts as full gas, so it drives the car without the gas control.
    vehicle.throttleInput = held(Control::Gas) || nitro ? 1.0f : padGas;
    vehicle.brakeInput = held(Control::Brake) ? 1.0f : padBrake;
    // Buttons and keys are on or off: the steering eases in and out behind them. A stick is
    // already a position and is obeyed as it stands.
    const float buttons =
        (held(Control::Right) ? 1.0f : 0.0f) - (held(Control::Left) ? 1.0f : 0.0f);
    // The ramp advances even while the stick overrides it, so steer_ is up to date when the stick
    // returns to its dead zone.
    steer_ = RampSteer(steer_, buttons, Time::deltaTime());
    vehicle.steerInput = padSteer != 0 ? padSteer : steer_;
    vehicle.handbrakeInput = held(Control::Handbrake);
    vehicle.boostInput = nitro ? nitroBoost : 1.0f;
}

void TouchControls::OnStart() {
    BeforeControlsStart();
    held_ = {};
    previous_ = {};
    steer_ = 0;
}

void TouchControls::OnUpdate() {
    ReadControls();
    // Controls are read before this check, so presses and releases are reported even with no
    // vehicle in the scene.
    VehicleController* vehicle = VehicleSceneRegistry::activePlayerVehicle();
    if (!vehicle) return;
    // Called also for a vehicle that cannot be controlled just now; AfterInputsFed is reached only
    // once inputs were written.
    OnVehicleFrame(*vehicle);
    if (!vehicle->CanBeControlled() || vehicle->externalController) return;
    Feed(*vehicle);
    AfterInputsFed(*vehicle);
}

void TouchControls::OnStep() {
    OnControlsStep();
}

void TouchControls::OnHidden() {
    // Nothing stays pressed on a car whose controls have gone.
    if (fed_ && !fed_->externalController) fed_->ReleaseInputs();
    fed_.reset();
    // With held_ and previous_ both cleared, the next read sees no change, so OnControlReleased is
    // not called for controls that were down.
    held_ = {};
    previous_ = {};
    steer_ = 0;
}

}  // namespace od
