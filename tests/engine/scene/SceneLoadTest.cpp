/*
 * Builds small scenes out of recorder objects, asks SceneManager to load them, steps the engine
 * frame by frame and compares the journal with the expected order of callbacks. The fixtures load
 * a first scene, run a frame and then clear the journal, so a test sees just the lines that its
 * own frames add. Most of the checks rest on which frame a load lands in. An immediate load swaps
 * scenes at the end of the frame it was asked for in, an async one at the start of the frame
 * after.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Objects.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// "Old": A runs a routine a frame at a time, B writes `written` in its frame update.
// "New": N, which reads `written` when created.
class SceneLoad : public EngineFixture {
protected:
    void SetUp() override {
        Scene("Old", [this](SceneSketch& s) {
            a = &s.Recorded("A");
            b = &s.Recorded("B");
            b->on["update"] = [this] { written = "B"; };
        });
        Scene("New", [this](SceneSketch& s) {
            s.Recorded("N").on["created"] = [this] { readByNew = written; };
        });
        // The frame here uses up the creation and start callbacks of "Old". The routine begins
        // after it, so its first tick falls in the test's own first frame.
        Load("Old");
        Frame();
        a->Begin(Recorder::Wait::NextFrame, 0, "tick", 100);
        journal.Clear();
    }
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    std::string written;
    std::string readByNew;
};

TEST_F(SceneLoad, ImmediateLoadLetsTheOldSceneFinishTheFrame) {
    const std::uint64_t n = frame() + 1;
    DuringUi([&] {
        SceneManager::LoadScene("New");
        // `written` already holds "B" from the frame in SetUp. With this overwrite, a swap between
        // the handler and B's update would hand "handler" to N.
        written = "handler";
        b->Invoke("Ping", 0);  // due next frame, when B is gone
    });
    Frame();
    EXPECT_EQ(readByNew, "B");  // the write after the request, later in the frame, wins
    EXPECT_EQ(SceneManager::activeSceneName(), "New");
    EXPECT_EQ(engine().scheduler().runningRoutines(), 0u);
    // Teardown goes object by object, A hidden and destroyed before B is hidden, and N is created
    // only once both are gone. N.start is missing because it waits for the next frame.
    EXPECT_THAT(journal.lines(),
                ElementsAre("A.update", "B.update", "A.tick", "A.late", "B.late", "A.hidden",
                            "A.destroyed", "B.hidden", "B.destroyed", "N.created", "N.shown"));
    // n is the number of the frame that Frame() ran, so N is shown in the very frame of the
    // request.
    EXPECT_EQ(journal.FramesOf("N.shown"), std::vector<std::uint64_t>{n});
    journal.Clear();
    Frame();
    // The exact list also shows that the Ping meant for B left no trace.
    EXPECT_THAT(journal.lines(), ElementsAre("N.start", "N.update", "N.late"));
}

TEST_F(SceneLoad, AsyncLoadReplacesTheSceneEarlyInTheNextFrame) {
    std::shared_ptr<AsyncOperation> op;
    DuringUi([&] { op = SceneManager::LoadSceneAsync("New"); });
    Frame();
    ASSERT_NE(op, nullptr);
    // The frame of the request passes as usual for "Old"; the operation exists but has not
    // finished.
    EXPECT_FALSE(op->isDone());
    EXPECT_THAT(journal.Matching("N."), IsEmpty());
    EXPECT_THAT(journal.Matching("A."), ElementsAre("A.update", "A.tick", "A.late"));
    journal.Clear();
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1);
    // The swap comes ahead of the updates, so A and B get no update in this frame, while N is
    // created, started and updated all within it. After an immediate load, N.start comes one frame
    // later than N.created.
    EXPECT_THAT(journal.lines(),
                ElementsAre("A.hidden", "A.destroyed", "B.hidden", "B.destroyed", "N.created",
                            "N.shown", "N.start", "N.update", "N.late"));
}

TEST_F(SceneLoad, HeldActivationKeepsLaterLoadsWaitingBehindIt) {
    Scene("Third", [](SceneSketch& s) { s.Recorded("T"); });
    auto first = SceneManager::LoadSceneAsync("New");
    first->setAllowSceneActivation(false);
    // This frame between the requests matters: two requests in the same frame would leave only the
    // later one, as LastRequestWins checks.
    Frame();
    auto second = SceneManager::LoadSceneAsync("Third");
    Frames(5);
    // While activation is held, progress stops at 0.9 and isDone stays false, however many frames
    // pass.
    EXPECT_FLOAT_EQ(first->progress(), 0.9f);
    EXPECT_FALSE(first->isDone());
    EXPECT_FALSE(second->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "Old");

    first->setAllowSceneActivation(true);
    // One frame brings in one waiting load: "New" becomes active in this frame and "Third" in the
    // next, with no further call.
    Frame();
    EXPECT_EQ(SceneManager::activeSceneName(), "New");
    EXPECT_FALSE(second->isDone());
    Frame();
    EXPECT_EQ(SceneManager::activeSceneName(), "Third");
    EXPECT_TRUE(second->isDone());
}

TEST_F(SceneLoad, UnknownOrMiscasedNamesLogAndChangeNothing) {
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(Logged("Scene 'Nowhere' couldn't be loaded"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("new"), nullptr);  // names are case-sensitive
    EXPECT_TRUE(Logged("Scene 'new' couldn't be loaded"));
    // Three frames are more than either form of load needs, so a wrongly accepted request would
    // show up here as A.hidden.
    Frames(3);
    EXPECT_EQ(SceneManager::activeSceneName(), "Old");
    EXPECT_EQ(journal.Count("A.hidden"), 0);
}

// Two loads requested in one frame: only the last one happens.
struct TwoRequests {
    bool firstAsync;
    bool secondAsync;
    const char* name;
};

class LastRequestWins : public SceneLoad, public ::testing::WithParamInterface<TwoRequests> {};

TEST_P(LastRequestWins, EarlierRequestsOfTheFrameAreDropped) {
    Scene("X", [](SceneSketch& s) { s.Recorded("X"); });
    Scene("Y", [](SceneSketch& s) { s.Recorded("Y"); });
    auto request = [](bool async, const char* scene) {
        if (async)
            SceneManager::LoadSceneAsync(scene);
        else
            SceneManager::LoadScene(scene);
    };
    DuringUi([&] {
        request(GetParam().firstAsync, "X");
        request(GetParam().secondAsync, "Y");
    });
    // Four frames leave room for a queued load of X to show itself. The counts below catch X even
    // if Y replaced it later.
    Frames(4);
    EXPECT_EQ(SceneManager::activeSceneName(), "Y");
    EXPECT_EQ(journal.Count("X.created"), 0);
    EXPECT_EQ(journal.Count("Y.created"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LastRequestWins,
    ::testing::Values(TwoRequests{false, false, "ImmediateThenImmediate"},
                      TwoRequests{true, false, "AsyncThenImmediate"},  // the async one is dropped
                      TwoRequests{false, true, "ImmediateThenAsync"},  // no frame of X first
                      TwoRequests{true, true, "AsyncThenAsync"}),      // not queued: same frame
    [](const auto& row) { return std::string(row.param.name); });

// Registers itself as the one instance and survives loads; a later copy removes itself.
class Keeper : public Recorder {
public:
    // Being static, this outlives scenes and tests alike, so KeptObjects::SetUp has to clear it.
    static inline Ref<Keeper> instance;

    void OnCreated() override {
        // Runs before the duplicate check, so a copy that is about to go still leaves its
        // "created" line, which the test counts.
        Recorder::OnCreated();
        if (instance && instance.get() != this) {
            // Destroys the whole object, not just this component, so the child goes too. The
            // return leaves `instance` pointing at the first Keeper.
            Destroy(&gameObject());
            return;
        }
        instance = this;
        KeepAcrossLoads(gameObject());
    }
};

// "Menu": Manager (a Keeper, with child Part) and Other (with child Sub). "New": N alone.
// Run with both forms of load.
class KeptObjects : public EngineFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // Must come before the load: OnCreated compares against `instance`, and a Keeper left from
        // the previous test could make this Manager remove itself.
        Keeper::instance = nullptr;
        Scene("Menu", [](SceneSketch& s) {
            SceneObject& manager = s.Object("Manager");
            s.Add<Keeper>(manager);
            s.Recorded("Part", &manager);
            s.Recorded("Sub", &s.Recorded("Other").gameObject());
        });
        Scene("New", [](SceneSketch& s) { s.Recorded("N"); });
        Load("Menu");
        Frame();
        journal.Clear();
    }
    static void LoadEitherWay(const char* scene) {
        if (GetParam())
            SceneManager::LoadSceneAsync(scene);
        else
            SceneManager::LoadScene(scene);
    }
};

TEST_P(KeptObjects, KeptSubtreeSurvivesLoadsAndTheNextCopyRemovesItself) {
    Ref<Keeper> kept = Keeper::instance;
    ASSERT_TRUE(kept);
    kept->Begin(Recorder::Wait::NextFrame, 0, "tick", 100);
    LoadEitherWay("New");
    Frame();
    // Children are hidden before their parents. Manager and Part are absent because the kept root
    // takes its child along.
    EXPECT_THAT(journal.Matching("hidden"), ElementsAre("Sub.hidden", "Other.hidden"));
    EXPECT_TRUE(kept);

    journal.Clear();
    LoadEitherWay("Menu");
    Frames(2);  // the copy marks itself as it is created and goes without ever starting
    EXPECT_EQ(Keeper::instance, kept);
    EXPECT_THAT(Names(FindObjectsWithTag("Untagged")),
                ElementsAre("Other", "Sub", "Manager", "Part"));  // the scene's, then the kept
    // The journal was cleared after the first Manager was kept, so these single created and
    // destroyed lines belong to the copy.
    EXPECT_EQ(journal.Count("Manager.created"), 1);
    EXPECT_EQ(journal.Count("Manager.start"), 0);
    EXPECT_EQ(journal.Count("Manager.destroyed"), 1);
    EXPECT_EQ(journal.Count("Part.created"), 1);  // the copy's child goes with it
    EXPECT_EQ(journal.Count("Part.destroyed"), 1);
    EXPECT_EQ(journal.Count("Manager.tick"), 2);  // the kept routine went on throughout
}

TEST_P(KeptObjects, OnlyRootObjectsCanBeKept) {
    // Manager was kept in OnCreated and so is listed after the scene's own objects. That leaves
    // Other at 0 and Sub at 1, which the next line confirms.
    SceneObject* sub = FindObjectsWithTag("Untagged").at(1);
    ASSERT_EQ(sub->name(), "Sub");
    KeepAcrossLoads(*sub);
    EXPECT_TRUE(Logged("KeepAcrossLoads only works for root objects: 'Sub'"));
    EXPECT_FALSE(sub->keptAcrossLoads());
    LoadEitherWay("New");
    Frames(2);
    EXPECT_EQ(journal.Count("Sub.destroyed"), 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, KeptObjects, ::testing::Bool(),
                         [](const auto& row) { return row.param ? "Async" : "Immediate"; });

}  // namespace
}  // namespace od::test
