#include "world/NitroTouchControls.h"

#include "levelmode/RunSteps.h"
#include "levelmode/checkp.h"
#include "platform/ForceMode.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Time.h"
#include "platform/VehicleCamera.h"
#include "platform/VehicleController.h"
#include "platform/VehicleSceneRegistry.h"
#include "progress/KeyBindings.h"
#include "progress/ProgressKeys.h"
#include "world/VehicleEffects.h"

namespace od {

namespace {
constexpr int kLevelMode = 1;
constexpr float kFullGaugeSeconds = 3;  // s of holding that empty a full gauge
constexpr float kEmpty = 0.01f;         // a gauge below this is spent
constexpr float kNitroThrottle = 1;
constexpr float kNitroBoost = 1.6f;     // engine boost while the button is held
constexpr Vector3 kImpulse{0, 0, 100};  // N·s per physics step, straight ahead
constexpr float kPullBack = 0.05f;      // m the chase camera moves per frame
constexpr float kFarthest = 10;         // m: the camera pulls back while nearer than this
constexpr float kNearest = 6.5f;        // m: and comes back while farther than this
}  // namespace

using RunSteps::SetShown;

void NitroTouchControls::nosTrue() {
    nos = true;
}

void NitroTouchControls::nosFalse() {
    nos = false;
}

void NitroTouchControls::n_slider() {}

void NitroTouchControls::Fade() {
    const ControlsFade::Mode mode = ControlsFade::StoredMode();
    // Real time: a touch on a paused run brings the buttons back as quickly.
    opacity = fade_.Update(mode, Input::lastInputKind(), Time::unscaledDeltaTime());
    pointersHold = mode != ControlsFade::Mode::Never;
}

void NitroTouchControls::BeforeControlsStart() {
    // The player's own keys, whichever scene the controls start in.
    KeyBindings::ApplyStored();
    fade_ = {};
    Fade();
    if (ProgressKeys::modeSelect.Get() == kLevelMode) SetShown(ns_btn, false);
}

void NitroTouchControls::OnControlPressed(Control control) {
    if (control == Control::Nitro) nosTrue();
}

void NitroTouchControls::OnControlReleased(Control control) {
    if (control == Control::Nitro) nosFalse();
}

void NitroTouchControls::OnVehicleFrame(VehicleController&) {
    Fade();
    if (VehicleCamera* camera = VehicleCamera::instance.get()) tpsd = camera->thirdPersonDistance;
}

void NitroTouchControls::AfterInputsFed(VehicleController& vehicle) {
    // Without a chase camera there is nothing to pull back, and the frame's nitro step is left out.
    VehicleCamera* camera = VehicleCamera::instance.get();
    if (!camera) return;
    nos_slider = Mathf::Clamp01(nos_slider);
    if (ns_slider) ns_slider->fillAmount = nos_slider;
    if (checkp::ns_pick) {
        // A pickup always fills the gauge, whatever was left.
        checkp::ns_pick = false;
        SetShown(ns_btn, true);
        nos_slider = 1;
    }
    if (nos_slider < kEmpty && ProgressKeys::modeSelect.Get() == kLevelMode) {
        SetShown(ns_btn, false);
        nos = false;
    }
    if (nos) {
        vehicle.throttleInput = kNitroThrottle;
        vehicle.boostInput = kNitroBoost;
        if (nos_slider > 0) {
            // May end slightly below 0; the clamp of the next frame brings it back.
            nos_slider -= Time::deltaTime() / kFullGaugeSeconds;
            Log("nos activate");
        }
        VehicleEffects::SetShown(VehicleEffects::kNitro, true);
        if (camera->thirdPersonDistance < kFarthest) camera->thirdPersonDistance = tpsd + kPullBack;
    } else {
        if (camera->thirdPersonDistance > kNearest) camera->thirdPersonDistance = tpsd - kPullBack;
        VehicleEffects::SetShown(VehicleEffects::kNitro, false);
    }
}

// The impulse does not depend on the gauge nor on whether the vehicle takes input now.
void NitroTouchControls::OnControlsStep() {
    if (VehicleController* vehicle = VehicleSceneRegistry::activePlayerVehicle())
        rb = vehicle->rigidBody();
    if (nos && rb) rb->AddRelativeForce(kImpulse, ForceMode::Impulse);
}

void NitroTouchControls::Describe(ClassBuilder<NitroTouchControls>& c) {
    TouchControls::Describe(c);
    c.Field("nos_slider", &NitroTouchControls::nos_slider)
        .Field("ns_slider", &NitroTouchControls::ns_slider)
        .Field("ns_btn", &NitroTouchControls::ns_btn)
        .Field("rb", &NitroTouchControls::rb)
        .Field("tpsd", &NitroTouchControls::tpsd);
    c.Operation("nosTrue", &NitroTouchControls::nosTrue)
        .Operation("nosFalse", &NitroTouchControls::nosFalse)
        .Operation("n_slider", &NitroTouchControls::n_slider);
}

}  // namespace od
