#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Mesh.h"

namespace od::engine {

// The cut in the body's sides above one axle's wheels, in the car's own frame.
struct WheelArch {
    float z = 0;        // m along the car: the axle
    float centreY = 0;  // m: the wheel centre at rest
    float radius = 0;   // m: the arch's, the tyre's with some clearance
    float innerX = 0;   // m from the middle: the wheel well's inner wall
};

// A car body described by a few lengths, in the car's own frame (x right, y up, z forward).
// The body is lofted along z through cross-sections: underside, sides up to the shoulder line,
// the glasshouse (windows) and the top (bonnet, windscreen, roof, rear window, boot or bed).
struct CarProfile {
    float length = 3.9f;      // m
    float width = 1.75f;      // m
    float bottom = -0.2f;     // m: the underside
    float noseTop = 0.35f;    // m: top of the front end
    float beltLine = 0.5f;    // m: the shoulder along the cabin (bottom of the side windows)
    float roof = 1.05f;       // m
    float tailTop = 0.6f;     // m: top of the rear end
    float screenBase = 0.8f;  // m along z: windscreen meets bonnet
    float roofFront = 0.05f;  // m along z: windscreen meets roof
    float roofRear = -1.4f;   // m along z: roof meets rear window
    float rearBase = -1.8f;   // m along z: rear window (or the cab's back) meets boot or bed
    float roofInset = 0.12f;  // m the roof's edge sits in from the sides
    float pillarB = 99;       // m along z: the pillar between the side windows; off the cabin: none
    bool bed = false;         // an open load bed behind rearBase (a pickup)
    float bedFloor = 0.2f;    // m: the bed's floor
    float spoiler = 0;        // m a rear wing stands above the tail; 0: none
    bool roofVent = false;    // an intake on the roof's front
    bool bonnetScoop = false;  // an intake on the bonnet
    Color paint{0.8f, 0.8f, 0.8f, 1};
    Color stripe{0, 0, 0, 0};  // along the middle of bonnet, roof and boot; alpha 0: none
    std::vector<WheelArch> arches;
};

struct CarBodyMesh {
    Mesh mesh;                    // positions, triangles and a colour per vertex; flat-shaded
    std::vector<int> rearLights;  // the vertices of the rear lights, to light them up
};

// Windows dark blue-grey with a lighter top edge, pale headlights, dark red rear lights. The
// lamps are brighter than white: drawn times the light that falls on them, they still shine
// in the car's own shade.
inline constexpr Color kHeadlight{1.9f, 1.8f, 1.35f, 1};
inline constexpr Color kRearLightOff{0.32f, 0.03f, 0.03f, 1};
inline constexpr Color kRearLightOn{2.4f, 0.3f, 0.2f, 1};

// A few thousand vertices spread over the surface, so a dent stays local.
CarBodyMesh BuildCarBody(const CarProfile& profile);

}  // namespace od::engine
