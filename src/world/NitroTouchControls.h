#pragma once

#include "platform/Fields.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/TouchControls.h"
#include "world/ControlsFade.h"

namespace od {

class VehicleController;

// The driving controls with the game's nitro: a gauge, a nitro button and the boost it gives.
// In level mode ("modeSelect" 1) the button shows only after a nitro pickup filled the gauge,
// holding it drains the gauge in 3 s of game time and an empty gauge hides it again; in free
// mode the gauge never stops the boost. While the button is held the vehicle runs at full
// throttle with an engine boost, gets a forward impulse on every physics step, shows its nitro
// effect (child 1) and the chase camera pulls back. The buttons show and fade as the player's
// "OnScreenControls" choice and the device in use say (ControlsFade); buttons never shown take
// no pointer. Registered as "TouchControls".
class NitroTouchControls : public TouchControls {
public:
    float nos_slider = 0;     // the nitro gauge, 0..1
    Ref<Image> ns_slider;     // shows the gauge as its fill amount
    Ref<SceneObject> ns_btn;  // the nitro button; `nitroButton` should name it too

    Ref<RigidBody> rb;  // run time: the active player vehicle's body, as of the latest step
    float tpsd = 0;     // run time: the chase camera's distance (m) at the start of this frame

    // The nitro button's press and release.
    void nosTrue();
    void nosFalse();
    // Bound to the gauge in the scenes; it does nothing.
    void n_slider();

    static void Describe(ClassBuilder<NitroTouchControls>& c);

protected:
    void BeforeControlsStart() override;
    void OnControlPressed(Control control) override;
    void OnControlReleased(Control control) override;
    void OnVehicleFrame(VehicleController& vehicle) override;
    void AfterInputsFed(VehicleController& vehicle) override;
    void OnControlsStep() override;

private:
    void Fade();

    ControlsFade fade_;
};

}  // namespace od
