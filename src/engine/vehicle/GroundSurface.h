#pragma once

#include "platform/Color.h"
#include "platform/Vector3.h"

namespace od {
class Collider;
}

namespace od::engine {

// What a wheel drives on: hard ground (asphalt, concrete: it leaves skid marks and smokes when
// the tyre slides) or loose ground (grass, dirt: it throws up dust in its own colour).
struct GroundSurface {
    bool loose = false;
    Color color{0.3f, 0.3f, 0.32f, 1};

    // The ground at a wheel's contact point: the topmost painted plane lying there (a road, a
    // line, a patch), else the colour of the collider the wheel stands on; hard without either.
    // Earthy colours (green, brown: saturated and not bright) count as loose.
    static GroundSurface At(Vector3 point, const Collider* standsOn);
    static bool LooseColor(Color c);
};

}  // namespace od::engine
