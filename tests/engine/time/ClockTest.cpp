#include "engine/time/Clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace od::engine {
namespace {

using ::testing::ElementsAreArray;

// Runs one frame `realSeconds` after the previous one; returns how many fixed steps it took.
int StepsOfFrame(Clock& clock, double& real, double realSeconds) {
    real += realSeconds;
    clock.BeginFrame(real);
    int steps = 0;
    while (clock.BeginStep()) {
        ++steps;
        clock.EndStep();
    }
    return steps;
}

TEST(Clock, StepsPerFrameFollowTheScaledCappedGameTime) {
    struct Case {
        float scale;
        double frame;            // real seconds per frame
        std::vector<int> steps;  // fixed steps of 0.02 s in each frame
    };
    const Case cases[] = {
        {1, 0.05, {2, 3, 2, 3, 2, 3}},      // 2.5 steps a frame, the tolerance keeps the rhythm
        {0, 0.05, {0, 0, 0, 0}},            // time stands still: no steps at all
        {0.5f, 0.05, {1, 1, 1, 2, 1, 1}},   // half as many per real second
        {1, 1.0 / 64, {0, 1, 1, 1, 0, 1}},  // faster than the step: some frames have none
        {1, 2.0, {16, 17}},                 // stalls are capped at 1/3 s of game time each
    };
    for (const Case& c : cases) {
        Clock clock;
        clock.SetTimeScale(c.scale);
        double real = 0;
        std::vector<int> steps;
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            steps.push_back(StepsOfFrame(clock, real, c.frame));
        EXPECT_THAT(steps, ElementsAreArray(c.steps))
            << "scale " << c.scale << ", frame " << c.frame;
    }
}

TEST(Clock, AStallAdvancesGameTimeByTheCapButRealTimeInFull) {
    Clock clock;
    double real = 0;
    StepsOfFrame(clock, real, 0.1);
    StepsOfFrame(clock, real, 2.0);
    EXPECT_NEAR(clock.deltaTime(), 1.0 / 3, 1e-6);
    EXPECT_NEAR(clock.time(), 0.1 + 1.0 / 3, 1e-6);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 2.0f);  // the real delta is never capped
    EXPECT_DOUBLE_EQ(clock.realtime(), 2.1);
}

TEST(Clock, AScaleChangeTakesEffectFromTheNextFrame) {
    Clock clock;
    double real = 0;
    StepsOfFrame(clock, real, 0.05);
    clock.SetTimeScale(0);
    EXPECT_FLOAT_EQ(clock.timeScale(), 0);      // reads back at once ...
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.05f);  // ... but this frame is already fixed
    clock.SetTimeScale(-1);                     // negative values are ignored
    EXPECT_EQ(StepsOfFrame(clock, real, 0.05), 0);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.05f);
    EXPECT_NEAR(clock.time(), 0.05, 1e-9);
    clock.SetTimeScale(1);
    EXPECT_EQ(StepsOfFrame(clock, real, 0.05), 3);  // catches up with 0.05 s of game time only
    EXPECT_NEAR(clock.time(), 0.1, 1e-9);
}

TEST(Clock, InsideAStepTimeReadsTheStepsFixedClock) {
    Clock clock;
    double real = 0;
    real += 0.05;
    clock.BeginFrame(real);
    std::vector<double> times;
    while (clock.BeginStep()) {
        EXPECT_TRUE(clock.inStep());
        EXPECT_FLOAT_EQ(clock.deltaTime(), 0.02f);
        times.push_back(clock.time());
        clock.EndStep();
    }
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 0.02, 1e-6);
    EXPECT_NEAR(times[1], 0.04, 1e-6);
    EXPECT_FALSE(clock.inStep());
    EXPECT_DOUBLE_EQ(clock.time(), 0.05);  // the frame's time again after the steps
}

}  // namespace
}  // namespace od::engine
