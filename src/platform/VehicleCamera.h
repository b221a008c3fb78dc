#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace od {

template <class C>
class ClassBuilder;
class Transform;

// The chase camera: sits on the Camera's object and moves that object behind and above the
// active player vehicle (VehicleSceneRegistry), swinging round smoothly when the car turns and
// looking at it. One per scene. Distance changes show in the very next frame; the swing and the
// height follow in game time, so the camera stands still while the game is paused.
class VehicleCamera : public Component {
public:
    float thirdPersonDistance = 6.5f;  // m behind the vehicle
    float thirdPersonHeight = 2.4f;    // m above the vehicle's origin
    float lookAtHeight = 1.0f;         // m above the vehicle's origin, where the camera looks
    float rotationDamping = 3;         // 1/s: how fast the camera swings behind a turning car
    float heightDamping = 4;           // 1/s: how fast it follows the car up and down
    float snapDistance = 30;           // m: a car further than this from the camera is jumped to

    Ref<Transform> target;  // run time: the vehicle followed in the latest frame

    // The scene's chase camera: the last one created.
    static Ref<VehicleCamera> instance;

    // Puts the camera at once where following would bring it, behind `car`.
    void SnapTo(const Transform& car);

    void OnCreated() override;
    void OnLateUpdate() override;

    static void Describe(ClassBuilder<VehicleCamera>& c);

private:
    void Place(const Transform& car);

    float yaw_ = 0;     // degrees, the camera's heading round the car
    float height_ = 0;  // m, the camera's world height
};

}  // namespace od
