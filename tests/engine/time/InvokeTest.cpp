/*
 * Drives delayed calls by name through whole engine frames and checks in which frame, in what
 * order and whether at all they run. Each test asks for calls on one or both recorders, advances
 * frames, then reads the journal the recorders write to. Deadlines are in game time, so the time
 * scale and the length of a frame decide when a call is due.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Objects.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two recorders, "R" and "S"; 64 frames per real second.
class DelayedCalls : public EngineFixture {
protected:
    void SetUp() override {
        Scene("Main", [this](SceneSketch& s) {
            r = &s.Recorded("R");
            other = &s.Recorded("S");
        });
        Scene("Next", [](SceneSketch&) {});
        Load("Main");
        Frame();
        // Drops the lines noted while the scene loaded and ran its first frame, so tests see only
        // their own.
        journal.Clear();
    }
    // What the delayed calls noted: "Ping" and "Pong", nothing of the updates.
    std::vector<std::string> calls() const { return journal.Matching(".P"); }
    Recorder* r = nullptr;
    Recorder* other = nullptr;
};

TEST_F(DelayedCalls, FireAtTheFirstFrameWhoseGameTimeReachesTheDeadline) {
    struct Case {
        float seconds;
        float scale;
        std::uint64_t after;  // frames after the request frame
    };
    const Case cases[] = {
        {0.5f, 1, 32},     // 0.5 s of game time at 64 frames/s
        {0.5f, 0.5f, 64},  // game time runs at half speed
        {0, 1, 1},         // at the next frame, never in the request frame
        {-1, 1, 1},        // a negative delay counts as none
    };
    for (const Case& c : cases) {
        Time::SetTimeScale(c.scale);
        // A new scale counts only from the next frame, so one frame passes before the request is
        // made.
        Frame();
        journal.Clear();
        // The request is made inside the coming frame, k. At scale 0.5 a frame adds 1/128 s of
        // game time, so 0.5 s is reached at k + 64.
        const std::uint64_t k = frame() + 1;
        DuringUi([&] { r->Invoke("Ping", c.seconds); });
        // Must outlast the longest case, 64 frames; the rest would show a call that fired twice.
        Frames(70);
        EXPECT_THAT(journal.FramesOf("R.Ping"), ElementsAre(k + c.after))
            << c.seconds << " s at scale " << c.scale;
    }
}

TEST_F(DelayedCalls, NeverFireWhileTimeStandsStill) {
    Time::SetTimeScale(0);
    Frame();
    r->Invoke("Ping", 0);
    Frames(100);
    EXPECT_THAT(calls(), IsEmpty());
    EXPECT_TRUE(r->IsInvoking("Ping"));
    Time::SetTimeScale(1);
    const std::uint64_t k = frame() + 1;
    Frames(2);
    EXPECT_THAT(journal.FramesOf("R.Ping"), ElementsAre(k));
}

TEST_F(DelayedCalls, SurviveHidingAndDisablingButEndWithTheComponent) {
    r->Invoke("Ping", 0.1f);
    other->Invoke("Ping", 0.1f);
    r->gameObject().SetActive(false);
    r->SetEnabled(false);
    Destroy(other);
    // 0.1 s is 6.4 frames at 64 a second, so ten frames pass the deadline.
    Frames(10);
    EXPECT_THAT(calls(), ElementsAre("R.Ping"));
}

TEST_F(DelayedCalls, EndWithTheScene) {
    r->Invoke("Ping", 0.1f);
    SceneManager::LoadScene("Next");
    Frames(10);
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(DelayedCalls, CancelByNameOrAll) {
    r->Invoke("Ping", 0.1f);
    r->Invoke("Pong", 0.1f);
    other->Invoke("Ping", 0.1f);
    r->CancelInvoke("Ping");
    EXPECT_FALSE(r->IsInvoking("Ping"));
    EXPECT_TRUE(r->IsInvoking("Pong"));
    EXPECT_TRUE(other->IsInvoking("Ping"));  // only this component's calls
    Frames(10);
    EXPECT_THAT(calls(), ElementsAre("R.Pong", "S.Ping"));

    journal.Clear();
    r->Invoke("Ping", 0.1f);
    r->Invoke("Pong", 0.1f);
    r->CancelInvoke();
    Frames(10);
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(DelayedCalls, AnUnknownNameLogsAndDoesNothing) {
    r->Invoke("Nope", 0);
    Frame();
    EXPECT_TRUE(Logged("Trying to Invoke method: TestRecorder.Nope couldn't be called."));
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(DelayedCalls, DueCallsRunInDeadlineOrderThenRequestOrder) {
    r->Invoke("Pong", 0.3f);
    other->Invoke("Pong", 0.2f);
    other->Invoke("Ping", 0.25f);
    r->Invoke("Ping", 0.25f);
    // The longest delay, 0.3 s, also stays under the 1/3 s of game time that the clock tests allow
    // one frame. The two 0.25 s calls tie, and S asked first.
    Frame(0.5);  // one long frame: all four are due in it
    EXPECT_THAT(calls(), ElementsAre("S.Pong", "S.Ping", "R.Ping", "R.Pong"));
}

TEST_F(DelayedCalls, ACallCancelledByAnEarlierOneOfTheSameFrameDoesNotRun) {
    // Both calls are due together and R asked first, so this runs while S's call is still waiting
    // its turn.
    r->on["Ping"] = [this] { other->CancelInvoke("Ping"); };
    r->Invoke("Ping", 0);
    other->Invoke("Ping", 0);
    Frame();
    EXPECT_THAT(calls(), ElementsAre("R.Ping"));
}

}  // namespace
}  // namespace od::test
