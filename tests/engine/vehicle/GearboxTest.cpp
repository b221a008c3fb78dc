#include "engine/vehicle/Gearbox.h"

#include <gtest/gtest.h>

#include <vector>

namespace od::engine {
namespace {

// Flat out from a standstill to top speed in small steps: the box goes up through every gear
// once, and each shift drops the revs by about the ratio step.
TEST(Gearbox, ClimbsThroughEveryGearAndTheRevsDropOnEachShift) {
    VehicleController car;  // 5 gears, 1.32 apart, 900..7000 rev/min, 30 m/s
    EngineMemory m;
    std::vector<float> drops;
    int gear = 1;
    float before = 0;
    for (float v = 0; v <= car.topSpeed; v += 0.02f) {
        UpdateEngine(car, 1, false, true, v, 0.02f, m);
        // Some steps later the revs have settled on the new gear.
        if (m.gear != gear) {
            EXPECT_EQ(m.gear, gear + 1);
            gear = m.gear;
            for (int i = 0; i < 10; ++i)
                UpdateEngine(car, 1, false, true, v, 0.02f, m);
            drops.push_back(1 - m.rpm / before);
        }
        before = m.rpm;
        EXPECT_GE(m.rpm, car.idleRpm);
        EXPECT_LE(m.rpm, car.redlineRpm);
    }
    EXPECT_EQ(gear, car.gearCount);
    ASSERT_EQ(drops.size(), 4u);
    for (float d : drops) {
        EXPECT_GT(d, 0.2f);
        EXPECT_LT(d, 0.35f);
    }
    // At top speed in top gear the engine is high but below the limiter.
    EXPECT_GT(m.rpm, 0.85f * car.redlineRpm);
    EXPECT_LT(m.rpm, car.redlineRpm);
}

TEST(Gearbox, IdlesStandingRevsFreelyInTheAirAndShowsReverse) {
    VehicleController car;
    EngineMemory m;
    for (int i = 0; i < 50; ++i)
        UpdateEngine(car, 0, false, true, 0, 0.02f, m);
    EXPECT_EQ(m.rpm, car.idleRpm);
    EXPECT_EQ(m.gear, 1);
    for (int i = 0; i < 50; ++i)
        UpdateEngine(car, 1, false, false, 5, 0.02f, m);  // wheels off the ground
    EXPECT_GT(m.rpm, 0.85f * car.redlineRpm);
    UpdateEngine(car, 0, true, true, -2, 0.02f, m);
    EXPECT_EQ(m.gear, -1);
}

}  // namespace
}  // namespace od::engine
