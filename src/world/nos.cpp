#include "world/nos.h"

#include "platform/ForceMode.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "world/VehicleEffects.h"

namespace od {

namespace {
constexpr Vector3 kPush{0, 0, 2000};  // N, straight ahead in the body's own frame
constexpr double kPushTime = 2;       // s of game time
}  // namespace

void nos::OnTriggerEntered(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // The vehicle's colliders sit on its child objects; the body they belong to is pushed.
    cr = other.attachedRigidbody();
    bost = true;
}

void nos::OnStep() {
    if (!bost) return;
    if (cr) cr->AddRelativeForce(kPush, ForceMode::Force);
    VehicleEffects::SetShown(VehicleEffects::kPadBoost, true);
    StartRoutine(Wait());
}

Routine nos::Wait() {
    co_await WaitSeconds{kPushTime};
    VehicleEffects::SetShown(VehicleEffects::kPadBoost, false);
    bost = false;
}

void nos::Describe(ClassBuilder<nos>& c) {
    c.Field("cr", &nos::cr).Field("bost", &nos::bost);
}

}  // namespace od
