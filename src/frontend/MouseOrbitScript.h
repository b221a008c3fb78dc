#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/PointerEventData.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/Vector3.h"

namespace od {

// The garage's orbit camera: drag to turn around the target; left alone it turns slowly by
// itself, by a fixed step per frame.
class MouseOrbitScript : public Component {
public:
    static constexpr float kIdleTurn = 0.04f;    // degrees of yaw per frame while idle
    static constexpr float kDragFactor = 0.02f;  // drag sensitivity scale

    Ref<Transform> target;  // the object orbited
    float distance = 10;    // orbit radius (m)
    float lerpSpeed = 15;   // smoothing of position and rotation, per second
    float xSpeed = 250;     // horizontal drag sensitivity
    float ySpeed = 120;     // vertical drag sensitivity
    float yMinLimit = -20;  // lowest pitch (degrees)
    float yMaxLimit = 80;   // highest pitch (degrees)
    bool isDrag = false;    // the player is dragging
    float x = 0;            // yaw (degrees), from the start orientation
    float y = 0;            // pitch (degrees), from the start orientation
    Quaternion rotation;    // orientation aimed at this frame
    Vector3 position;       // position aimed at this frame
    Ref<Camera> cam;        // the camera on this object

    void OnStart() override;
    void OnUpdate() override;

    void OnPointerDrag(const PointerEventData& eventData);
    void OnEndDrag(const PointerEventData& eventData);
    // The form a scene's end-drag binding calls; bindings carry no event data.
    void OnEndDrag();

    // Wraps once into -360..360, then clamps to min..max.
    static float ClampAngle(float angle, float min, float max);

    static void Describe(ClassBuilder<MouseOrbitScript>& c);
};

}  // namespace od
