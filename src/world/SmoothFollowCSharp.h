#pragma once

#include <vector>

#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "world/FollowCamera.h"

namespace od {

// The outside camera of free mode: follows the vehicle chosen in the garage, in the ordinary
// frame update. Free mode switches its distance and height between a far and a near view.
class SmoothFollowCSharp : public FollowCamera {
public:
    static Ref<SmoothFollowCSharp> instance;  // the last one created

    std::vector<Ref<Transform>> vehicles;  // the drivable vehicles, vehicle n at n - 1

    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;

    // Jumps the camera to 3 m above the vehicle's origin; the next step brings it back behind.
    void ResetCar1();

    static void Describe(ClassBuilder<SmoothFollowCSharp>& c);
};

}  // namespace od
