/*
 * Orbits a camera around a target. Drag events set and clear isDrag; OnUpdate turns pointer
 * movement or the idle step into yaw x and pitch y, derives an orientation and a position from
 * them, and eases the transform towards both. The angles accumulate from frame to frame, so
 * OnStart has to seed them from the transform first.
 */
#include "frontend/MouseOrbitScript.h"

#include "platform/DragEvents.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Objects.h"
#include "platform/RigidBody.h"
#include "platform/Time.h"

namespace od {

void MouseOrbitScript::OnStart() {
    // Euler angles read back in 0..360: a camera tilted 10 degrees up reads a pitch of 350,
    // which the clamp then turns into the upper limit.
    const Vector3 angles = transform().eulerAngles();
    x = angles.y;
    y = angles.x;
    // If no DragEvents object is found, nothing is subscribed and the camera keeps to its idle
    // turn unless isDrag is set elsewhere.
    if (auto* drags = FindObjectOfType<DragEvents>()) {
        drags->AddListener(DragEvents::Kind::Drag, *this,
                           [this](const PointerEventData& data) { OnPointerDrag(data); });
        drags->AddListener(DragEvents::Kind::EndDrag, *this,
                           [this](const PointerEventData&) { isDrag = false; });
    }
    cam = GetComponent<Camera>();
    // Keeps physics from turning the body, since OnUpdate sets the rotation itself.
    if (auto* body = GetComponent<RigidBody>()) body->freezeRotation = true;
    Time::SetTimeScale(1);
}

void MouseOrbitScript::OnPointerDrag(const PointerEventData&) {
    Log("Drag");
    isDrag = true;
}

void MouseOrbitScript::OnEndDrag(const PointerEventData&) {
    OnEndDrag();
}

void MouseOrbitScript::OnEndDrag() {
    isDrag = false;
}

void MouseOrbitScript::OnUpdate() {
    if (isDrag) {
        // With the default speeds, an axis reading of 1 adds 250 * 0.02 = 5 degrees of yaw and
        // takes 120 * 0.02 = 2.4 degrees off the pitch.
        x += Input::GetAxis("Mouse X") * xSpeed * kDragFactor;
        y -= Input::GetAxis("Mouse Y") * ySpeed * kDragFactor;
    } else {
        x += kIdleTurn;
    }
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    rotation = Quaternion::Euler(y, x, 0);
    const Vector3 centre = target ? target->position() : Vector3::zero();
    // Steps back from the centre along the view axis, so the camera faces the target from any
    // angle. At yaw and pitch 0 with distance 10 it aims for 10 units along -z.
    position = rotation * Vector3{0, 0, -distance} + centre;
    // The share of the remaining gap closed this frame: 15 * 0.02 s gives 0.3.
    const float t = lerpSpeed * Time::deltaTime();
    transform().setRotation(Quaternion::Lerp(transform().rotation(), rotation, t));
    transform().setPosition(Vector3::Lerp(transform().position(), position, t));
}

// One turn is added or taken off at most: 370 becomes 10 and -370 becomes -10 before the limits
// apply.
float MouseOrbitScript::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Mathf::Clamp(angle, min, max);
}

void MouseOrbitScript::Describe(ClassBuilder<MouseOrbitScript>& c) {
    c.Field("target", &MouseOrbitScript::target)
        .Field("distance", &MouseOrbitScript::distance)
        .Field("lerpSpeed", &MouseOrbitScript::lerpSpeed)
        .Field("xSpeed", &MouseOrbitScript::xSpeed)
        .Field("ySpeed", &MouseOrbitScript::ySpeed)
        .Field("yMinLimit", &MouseOrbitScript::yMinLimit)
        .Field("yMaxLimit", &MouseOrbitScript::yMaxLimit)
        .Field("isDrag", &MouseOrbitScript::isDrag)
        .Field("x", &MouseOrbitScript::x)
        .Field("y", &MouseOrbitScript::y)
        .Field("rotation", &MouseOrbitScript::rotation)
        .Field("position", &MouseOrbitScript::position)
        .Field("cam", &MouseOrbitScript::cam)
        .Operation("OnEndDrag",
                   static_cast<void (MouseOrbitScript::*)()>(&MouseOrbitScript::OnEndDrag));
}

}  // namespace od
