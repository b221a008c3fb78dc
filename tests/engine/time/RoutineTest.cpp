#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Objects.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Wait = Recorder::Wait;

// One object "R" with a Recorder; 64 frames per real second throughout.
class Routines : public EngineFixture {
protected:
    void SetUp() override {
        Scene("S", [this](SceneSketch& s) { r = &s.Recorded("R"); });
        Load("S");
        Frame();
        journal.Clear();
    }
    Recorder* r = nullptr;
};

TEST_F(Routines, StartingRunsTheBodyAtOnceUpToItsFirstWait) {
    RoutineHandle h = r->Begin(Wait::NextFrame, 0, "w");
    EXPECT_TRUE(h);
    EXPECT_THAT(journal.lines(), ElementsAre("R.w begins"));
    // Started from inside another routine's resumption: its first part runs inside that too.
    r->on["outer"] = [this] { r->Begin(Wait::NextFrame, 0, "inner"); };
    r->Begin(Wait::NextFrame, 0, "outer");
    journal.Clear();
    Frame();
    EXPECT_THAT(journal.Matching(".w"), ElementsAre("R.w"));
    EXPECT_THAT(journal.Matching("er"), ElementsAre("R.outer", "R.inner begins"));
}

// A wait begun in a button handler of frame k, under a time scale set before frame k.
struct WaitCase {
    const char* name;
    Wait wait;
    double seconds;
    float scale;
    int resumesAfter;  // frames after k; 0 = not within 300 frames
};

class WaitKinds : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKinds, ResumeInTheFirstFrameThatSatisfiesTheWait) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.scale);
    Frame();
    const std::uint64_t k = frame() + 1;
    DuringUi([&] { r->Begin(c.wait, c.seconds, "w"); });
    Frames(300);
    const auto resumed = journal.FramesOf("R.w");
    if (c.resumesAfter == 0)
        EXPECT_THAT(resumed, IsEmpty());
    else
        EXPECT_THAT(resumed, ElementsAre(k + c.resumesAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Waits, WaitKinds,
    ::testing::Values(
        WaitCase{"GameTime", Wait::GameSeconds, 2, 1, 128},           // 2 s at 64 frames/s
        WaitCase{"GameTimePaused", Wait::GameSeconds, 2, 0, 0},       // game time stands still
        WaitCase{"GameTimeSlowed", Wait::GameSeconds, 1, 0.5f, 128},  // wall time is t / scale
        WaitCase{"GameTimeZero", Wait::GameSeconds, 0, 1, 1},         // never in the frame it began
        WaitCase{"RealTime", Wait::RealSeconds, 2, 1, 128},
        WaitCase{"RealTimePaused", Wait::RealSeconds, 2, 0, 128},  // real time goes on at 0
        WaitCase{"NextFramePaused", Wait::NextFrame, 0, 0, 1}),    // frames go on at 0
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Routines, CheckValuesAtSixtyFourFramesPerSecond) {
    Recorder *a = nullptr, *b = nullptr;
    Scene("Two", [&](SceneSketch& s) {
        a = &s.Recorded("A");
        b = &s.Recorded("B");
    });
    Load("Two");
    Frame();
    // Two 2 s waits begun 0.5 s apart resume 128 frames after their start, 0.5 s apart.
    const std::uint64_t k = frame() + 1;
    DuringUi([&] { a->Begin(Wait::GameSeconds, 2, "w"); });
    Frames(32);
    DuringUi([&] { b->Begin(Wait::GameSeconds, 2, "w"); });
    Frames(200);
    EXPECT_THAT(journal.FramesOf("A.w"), ElementsAre(k + 128));
    EXPECT_THAT(journal.FramesOf("B.w"), ElementsAre(k + 160));

    // A 1 s pause in the middle of a 2 s wait delays it by 1 s of wall time.
    const std::uint64_t m = frame() + 1;
    DuringUi([&] { a->Begin(Wait::GameSeconds, 2, "paused"); });
    Frames(50);
    DuringUi([] { Time::SetTimeScale(0); });
    Frames(64);
    DuringUi([] { Time::SetTimeScale(1); });
    Frames(200);
    EXPECT_THAT(journal.FramesOf("A.paused"), ElementsAre(m + 128 + 64));
}

TEST_F(Routines, HidingTheObjectEndsItsRoutinesForGoodDisablingDoesNot) {
    SceneObject* parent = nullptr;
    Recorder *self = nullptr, *child = nullptr, *disabled = nullptr;
    Scene("Owners", [&](SceneSketch& s) {
        self = &s.Recorded("Self");
        parent = &s.Object("Parent");
        child = &s.Recorded("Child", parent);
        disabled = &s.Recorded("Disabled");
    });
    Load("Owners");
    for (Recorder* owner : {self, child, disabled})
        owner->Begin(Wait::NextFrame, 0, "tick", 100);
    Frame();
    DuringUi([&] {
        self->gameObject().SetActive(false);
        parent->SetActive(false);  // through an ancestor
        disabled->SetEnabled(false);
    });
    Frames(3);
    DuringUi([&] {
        self->gameObject().SetActive(true);
        parent->SetActive(true);
        disabled->SetEnabled(true);
    });
    Frames(3);
    EXPECT_EQ(journal.Count("Self.tick"), 1);
    EXPECT_EQ(journal.Count("Child.tick"), 1);
    EXPECT_EQ(journal.Count("Disabled.tick"), 7);  // every frame, disabled or not
}

TEST_F(Routines, ARoutineThatHidesItsOwnObjectRunsOnToItsNextWaitThenEnds) {
    r->on["hide"] = [this] {
        r->gameObject().SetActive(false);
        r->Note("after hiding");
    };
    r->Begin(Wait::NextFrame, 0, "hide", 5);
    Frames(3);
    EXPECT_THAT(journal.Matching("hid"),
                ElementsAre("R.hide begins", "R.hide", "R.hidden", "R.after hiding"));
    EXPECT_EQ(engine().scheduler().runningRoutines(), 0u);
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
    Ref<Recorder> owner = r;
    r->Begin(Wait::GameSeconds, 0.1, "game");
    r->Begin(Wait::RealSeconds, 0.1, "real");
    Destroy(&r->gameObject());
    Frames(20);
    EXPECT_FALSE(owner);
    EXPECT_THAT(journal.Matching("R.game"), ElementsAre("R.game begins"));
    EXPECT_THAT(journal.Matching("R.real"), ElementsAre("R.real begins"));
    EXPECT_EQ(engine().scheduler().runningRoutines(), 0u);
}

TEST_F(Routines, NothingStartsOnAnInactiveObject) {
    r->gameObject().SetActive(false);
    journal.Clear();
    EXPECT_FALSE(r->Begin(Wait::NextFrame, 0, "w"));
    EXPECT_THAT(journal.lines(), IsEmpty());
    EXPECT_TRUE(Logged("Routine couldn't be started because the object 'R' is inactive"));
}

TEST_F(Routines, StoppingEndsOnlyThatRoutineAndRepeatsAreHarmless) {
    RoutineHandle first = r->Begin(Wait::NextFrame, 0, "first", 100);
    RoutineHandle second = r->Begin(Wait::NextFrame, 0, "second", 1);
    Frame();
    r->StopRoutine(first);
    r->StopRoutine(first);   // already stopped: nothing
    r->StopRoutine(second);  // already finished: nothing
    EXPECT_FALSE(Logged("StopRoutine"));
    r->StopRoutine(RoutineHandle{});
    EXPECT_TRUE(Logged("StopRoutine called with an empty routine handle"));
    Frames(3);
    EXPECT_EQ(journal.Count("R.first"), 1);
    EXPECT_EQ(engine().scheduler().runningRoutines(), 0u);
}

}  // namespace
}  // namespace od::test
