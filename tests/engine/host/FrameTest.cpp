#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Objects.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;

class FrameStages : public EngineFixture {};

// "R" and "Late" note their steps; "Late" is enabled just before the frame under test.
TEST_F(FrameStages, OneFrameRunsItsStagesInOrder) {
    Recorder *r = nullptr, *late = nullptr, *doomed = nullptr;
    Scene("Old", [&](SceneSketch& s) {
        r = &s.Recorded("R");
        late = &s.Add<Recorder>(s.Object("Late"), false);
        doomed = &s.Recorded("Doomed");
    });
    Scene("New", [](SceneSketch& s) { s.Recorded("N"); });
    Load("Old");
    Frame();
    r->notesSteps = late->notesSteps = true;
    late->SetEnabled(true);
    r->Begin(Recorder::Wait::NextFrame, 0, "tick");
    r->Invoke("Ping", 0);
    DuringUi([&] {
        journal.Note("ui");
        Destroy(&doomed->gameObject());
        SceneManager::LoadScene("New");
    });
    journal.Clear();
    Frame(0.05);  // game time 0.015625 -> 0.065625: three steps of 0.02 s
    EXPECT_THAT(journal.lines(),
                ElementsAre("Late.start",                                  // F2: pending start
                            "R.step", "Late.step", "R.step", "Late.step",  // F3: step updates
                            "R.step", "Late.step",                         //
                            "ui",                                          // F4: button handlers
                            "R.update", "Late.update",  // F5: frame updates (Doomed is marked)
                            "R.tick",                   // F6: routines
                            "R.Ping",                   // F7: delayed calls
                            "R.late", "Late.late",      // F8: late updates
                            "Doomed.hidden", "Doomed.destroyed",         // F9: destructions,
                            "R.hidden", "R.destroyed", "Late.hidden",    // then the load:
                            "Late.destroyed", "N.created", "N.shown"));  // old out, new in
}

// Frames of 0.05 s: scale 0 set in a handler of frame 4, scale 1 again in one of frame 6.
TEST_F(FrameStages, ATimeScaleChangeCountsFromTheNextFrame) {
    Recorder* r = nullptr;
    Scene("S", [&](SceneSketch& s) { r = &s.Recorded("R"); });
    Load("S");
    std::vector<int> steps;
    std::vector<float> updateDelta, lateDelta;
    r->on["step"] = [&] { ++steps.back(); };
    r->on["update"] = [&] { updateDelta.push_back(Time::deltaTime()); };
    r->on["late"] = [&] { lateDelta.push_back(Time::deltaTime()); };
    for (int n = 1; n <= 8; ++n) {
        if (n == 4) DuringUi([] { Time::SetTimeScale(0); });
        if (n == 6) DuringUi([] { Time::SetTimeScale(1); });
        steps.push_back(0);
        Frame(0.05);
    }
    EXPECT_THAT(steps, ElementsAre(2, 3, 2, 3, 0, 0, 2, 3));
    // Frame updates go on at scale 0, with a game delta of 0.
    EXPECT_THAT(updateDelta, ElementsAre(0.05f, 0.05f, 0.05f, 0.05f, 0, 0, 0.05f, 0.05f));
    EXPECT_EQ(lateDelta, updateDelta);  // frame 4's late updates still see frame 4's delta
    EXPECT_NEAR(Time::time(), 0.3, 1e-9);
}

TEST_F(FrameStages, StepsReadTheStepLengthAndTheirOwnFixedTime) {
    Recorder* r = nullptr;
    Scene("S", [&](SceneSketch& s) { r = &s.Recorded("R"); });
    Load("S");
    std::vector<double> stepTimes;
    r->on["step"] = [&] {
        EXPECT_TRUE(Time::inFixedStep());
        EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime());
        stepTimes.push_back(Time::time());
        // Begun in the first step (0.02 s): due at 0.08 s, in frame 2, not at 0.11 s in frame 3.
        if (stepTimes.size() == 1) r->Begin(Recorder::Wait::GameSeconds, 0.06, "w");
    };
    const double frameTime = 0.05;
    Frame(frameTime);
    EXPECT_FALSE(Time::inFixedStep());
    EXPECT_DOUBLE_EQ(Time::time(), frameTime);
    Frames(2, frameTime);
    ASSERT_EQ(stepTimes.size(), 7u);
    for (std::size_t i = 0; i < stepTimes.size(); ++i)
        EXPECT_NEAR(stepTimes[i], 0.02 * double(i + 1), 1e-6) << i;
    EXPECT_THAT(journal.FramesOf("R.w"), ElementsAre(2u));
}

TEST_F(FrameStages, GameTimeIsZeroBeforeTheFirstFrameAndGoesOnAcrossLoads) {
    std::vector<double> createdAt;
    Scene("S", [&](SceneSketch& s) {
        s.Recorded("R").on["created"] = [&] { createdAt.push_back(Time::time()); };
    });
    Load("S");
    Frames(64);
    SceneManager::LoadScene("S");
    Frames(64);
    ASSERT_EQ(createdAt.size(), 2u);
    EXPECT_EQ(createdAt[0], 0);
    EXPECT_DOUBLE_EQ(createdAt[1], 65.0 / 64);  // carried out at the end of frame 65
    EXPECT_DOUBLE_EQ(Time::time(), 2);
}

}  // namespace
}  // namespace od::test
