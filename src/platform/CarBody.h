#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"

namespace od {

template <class C>
class ClassBuilder;

// Shapes the mesh of the MeshFilter on its object as a car body from a few lengths in the car's
// own frame (the frame of the VehicleController's object above it), with wheel arches over that
// controller's wheels, windows, headlights and rear lights; the rear lights light up while the
// controller brakes. One mesh: a dent deforms the whole body, glass and lamps with it.
class CarBody : public Component {
public:
    float length = 3.9f;      // m
    float width = 1.75f;      // m
    float bottom = -0.2f;     // m: the underside
    float noseTop = 0.35f;    // m: top of the front end
    float beltLine = 0.5f;    // m: the shoulder along the cabin, bottom of the side windows
    float roof = 1.05f;       // m
    float tailTop = 0.6f;     // m: top of the rear end
    float screenBase = 0.8f;  // m along the car: windscreen meets bonnet
    float roofFront = 0.05f;  // m along the car: windscreen meets roof
    float roofRear = -1.4f;   // m along the car: roof meets rear window
    float rearBase = -1.8f;   // m along the car: rear window (or cab) meets boot or bed
    float roofInset = 0.12f;  // m the roof's edge sits in from the sides
    float pillarB = 99;     // m along the car: pillar between the side windows (none off the cabin)
    bool bed = false;       // an open load bed behind rearBase
    float bedFloor = 0.2f;  // m: the bed's floor
    float spoiler = 0;      // m a rear wing stands above the tail; 0: none
    bool roofVent = false;  // an intake on the roof
    bool bonnetScoop = false;  // an intake on the bonnet
    Color paint{0.8f, 0.8f, 0.8f, 1};
    Color stripe{0, 0, 0, 0};  // along the middle of bonnet, roof and boot; alpha 0: none

    // The rear lights are lit (the car's controller brakes).
    bool braking() const { return lit_; }

    void OnCreated() override;
    void OnUpdate() override;

    static void Describe(ClassBuilder<CarBody>& c);

private:
    void Light(bool on);

    std::vector<int> rearLights_;  // the rear lights' vertices in the mesh
    bool lit_ = false;
};

}  // namespace od
