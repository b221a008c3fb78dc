#pragma once

#include <array>
#include <string_view>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/KeyCode.h"
#include "platform/Ref.h"

namespace od {

class VehicleController;

// The on-screen driving controls: gas, brake, left, right, handbrake and nitro. Each control is
// held while a finger or the mouse is on its button, while one of its keys is down, or while a
// script holds it; a control whose button is hidden cannot be held at all, so hiding the
// controls (or a single button) takes them out of the player's hands. Every frame the held
// controls feed the active player vehicle's inputs, unless that vehicle cannot be controlled
// now or an external controller drives it. Hiding or disabling the controls releases the
// inputs they fed.
//
// Keys: W or Up gas, S or Down brake, A or Left, D or Right, Space handbrake, Left Shift or N
// nitro; the first key of each may be rebound (SetKey). Buttons and keys steer through a short
// ramp; a gamepad's stick and triggers (the input system's pad axes) feed steering, gas and
// brake in proportion.
//
// The game extends the controls by deriving from this class and registering the derived class
// under the name "TouchControls" (the package registers this plain class under that name only
// when the game has not). The derived class overrides the hooks below and describes its own
// fields after calling TouchControls::Describe(c).
class TouchControls : public Component {
public:
    enum class Control { Gas, Brake, Left, Right, Handbrake, Nitro };
    static constexpr int kControlCount = 6;

    // Steering from buttons and keys turns in to full over this long (s) and back faster.
    static constexpr float kSteerRampIn = 0.15f;
    static constexpr float kSteerRampOut = 0.1f;
    // A gamepad's stick and triggers count from past these shares of their travel, in
    // proportion to the rest of it.
    static constexpr float kStickDeadZone = 0.12f;
    static constexpr float kTriggerDeadZone = 0.05f;
    // A raw axis (-1..1) past its dead zone, scaled back to -1..1.
    static float PadAxis(float raw, float deadZone);
    // The button steering `current` after `dt` s moving towards `target` (-1, 0 or 1).
    static float RampSteer(float current, float target, float dt);

    // The buttons (UI elements with a RectTransform). A control without a button is held by its
    // keys and scripts alone.
    Ref<SceneObject> gasButton;
    Ref<SceneObject> brakeButton;
    Ref<SceneObject> leftButton;
    Ref<SceneObject> rightButton;
    Ref<SceneObject> handbrakeButton;
    Ref<SceneObject> nitroButton;
    float nitroBoost = 2.5f;  // engine boost fed while nitro is held, 1..2.5
    // How much of the buttons shows, 0..1: each button and everything on it is drawn at this
    // share of its own alpha. A faded button still takes a finger.
    float opacity = 1;
    // False: fingers and the mouse hold no control, keys, pads and scripts still do (buttons
    // kept out of sight must not catch clicks meant for nothing).
    bool pointersHold = true;

    // The nitro is held and boosting, program-wide: the game's nitro additions set and clear it,
    // the course triggers burn the flame while it is set. Scene loads leave it as it is.
    static inline bool nos = false;

    // Held during this frame, and the changes since the previous frame.
    bool held(Control control) const { return held_[Index(control)]; }
    bool pressedThisFrame(Control control) const {
        return held_[Index(control)] && !previous_[Index(control)];
    }
    bool releasedThisFrame(Control control) const {
        return !held_[Index(control)] && previous_[Index(control)];
    }

    // Scripted input (scenario runs, autopilots): holds a control as a finger on its button
    // would, for every TouchControls of every scene until released.
    static void HoldFromScript(Control control, bool held);
    static void ReleaseScriptedHolds();
    // "gas", "brake", "left", "right", "handbrake", "nitro".
    static bool ControlFromName(std::string_view name, Control& out);
    static std::string_view ControlName(Control control);

    // The key of each control the player may rebind (W, S, A, D, Space, Left Shift unless
    // rebound), and its fixed second key (Up, Down, Left, Right, none, N). Program-wide, for
    // every scene; a control bound to None is held by its second key alone.
    static KeyCode Key(Control control);
    static KeyCode DefaultKey(Control control);
    static KeyCode SecondKey(Control control);
    static void SetKey(Control control, KeyCode key);

    void OnStart() final;
    void OnUpdate() final;
    void OnStep() final;
    void OnHidden() final;

    // The package's fields; a derived class calls this from its own Describe first.
    template <class C>
    static void Describe(ClassBuilder<C>& c) {
        c.Field("gasButton", &TouchControls::gasButton)
            .Field("brakeButton", &TouchControls::brakeButton)
            .Field("leftButton", &TouchControls::leftButton)
            .Field("rightButton", &TouchControls::rightButton)
            .Field("handbrakeButton", &TouchControls::handbrakeButton)
            .Field("nitroButton", &TouchControls::nitroButton)
            .Field("nitroBoost", &TouchControls::nitroBoost, &CheckBoost)
            .Field("opacity", &TouchControls::opacity, &CheckOpacity)
            .Field("pointersHold", &TouchControls::pointersHold);
        c.Static("nos", &TouchControls::nos);
    }

protected:
    // Extension points, in frame order. Before the first frame, ahead of the package's own
    // start-up.
    virtual void BeforeControlsStart() {}
    // When a control goes down or up, while the controls are read at the start of each frame
    // (as a button's press and release events would arrive).
    virtual void OnControlPressed(Control control) {}
    virtual void OnControlReleased(Control control) {}
    // Every frame that has an active player vehicle, after the controls are read and before it
    // is known whether the vehicle takes input.
    virtual void OnVehicleFrame(VehicleController& vehicle) {}
    // Every frame, right after the controls fed the vehicle's inputs (only when they did).
    virtual void AfterInputsFed(VehicleController& vehicle) {}
    // Every physics step, whether or not there is a vehicle.
    virtual void OnControlsStep() {}

private:
    static constexpr int Index(Control c) { return static_cast<int>(c); }
    static std::string CheckBoost(const float& boost);
    static std::string CheckOpacity(const float& opacity);
    void ReadControls();
    void Feed(VehicleController& vehicle);

    std::array<bool, kControlCount> held_{};
    std::array<bool, kControlCount> previous_{};
    Ref<VehicleController> fed_;  // the vehicle these controls last fed
    float steer_ = 0;             // the buttons' steering on its ramp, -1..1
};

}  // namespace od
