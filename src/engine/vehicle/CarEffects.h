#pragma once

#include <array>
#include <cstdint>

#include "engine/vehicle/GroundSurface.h"
#include "platform/Vector3.h"

namespace od {
class VehicleController;
struct Collision;
}  // namespace od

namespace od::engine {

// What a car leaves behind in the effect pool: pale smoke and dark skid marks from tyres that
// slide on hard ground, dust in the ground's colour from wheels on loose ground (more when they
// slide), and sparks from a hard hit. Reads the wheels as the last physics step left them.
class CarEffects {
public:
    static constexpr float kSlideFrom = 0.3f;  // wheel slip from which a tyre smokes and marks
    static constexpr float kSparkHit = 8;      // m/s: softer hits throw no sparks

    // Every frame, `dt` seconds of game time ending at `now`.
    void Update(const VehicleController& car, float dt, double now);
    void Hit(const VehicleController& car, const Collision& collision, double now);

private:
    struct Wheel {
        GroundSurface ground;
        bool known = false;  // `ground` was looked up
        Vector3 checkedAt;
        float sinceCheck = 0;  // s
        bool marking = false;  // a skid mark runs from `lastMark`
        Vector3 lastMark;
        double pending = 0;  // puffs owed to the next frame
    };
    float Random();  // 0..1, the same sequence on every run
    Vector3 Scatter(float across, float up0, float up1);

    std::array<Wheel, 4> wheels_{};
    std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace od::engine
