/*
 * Pins down what a destroy request does at once and what waits for the end of the frame. Setup
 * loads a scene, runs one frame so that creation and start are over, and clears the journal, so a
 * test sees only what follows its own requests. Most requests go through DuringUi, which runs them
 * inside the next frame; the test then steps frames and reads the journal, the tag search and Ref
 * handles, which can still be asked once their object is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Objects.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// "Victim" (tagged "Enemy") has a routine waiting a frame at a time and a delayed call due in
// the next frame; "Watcher" looks at it from its late update.
class Destruction : public EngineFixture {
protected:
    void SetUp() override {
        Scene("S", [this](SceneSketch& s) {
            victim = &s.Recorded("Victim");
            victim->gameObject().setTag("Enemy");
            child = &s.Recorded("Child", &victim->gameObject());
            watcher = &s.Recorded("Watcher");
        });
        Load("S");
        Frame();
        // Both are still pending when a test begins, so an exact match on "Victim." lines also
        // shows that neither ran.
        victim->Begin(Recorder::Wait::NextFrame, 0, "tick", 100);
        victim->Invoke("Ping", 0);
        journal.Clear();
    }
    Recorder* victim = nullptr;
    Recorder* child = nullptr;
    Recorder* watcher = nullptr;
};

TEST_F(Destruction, MarkedObjectStaysFindableUntilFrameEndButGetsNoCallbacks) {
    Ref<Recorder> victimRef = victim;
    Ref<Recorder> childRef = child;
    DuringUi([&] { Destroy(&victim->gameObject()); });
    bool seenInLate = false;
    // The late update falls between the UI request and the removal at frame end, the one stretch
    // where the object is marked but still there. The flag stays false if this hook never runs.
    watcher->on["late"] = [&] {
        seenInLate = FindWithTag("Enemy") == &victimRef->gameObject() && childRef &&
                     victimRef->gameObject().isMarkedForDestroy();
    };
    Frame();
    EXPECT_TRUE(seenInLate);
    EXPECT_THAT(journal.Matching("Victim."), ElementsAre("Victim.hidden", "Victim.destroyed"));
    EXPECT_FALSE(victimRef);
    EXPECT_TRUE(victimRef.isGone());
    EXPECT_TRUE(childRef.isGone());
    EXPECT_EQ(FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(engine().scheduler().runningRoutines(), 0u);
}

TEST_F(Destruction, HiddenRunsChildBeforeParentAndDestroyedParentBeforeChild) {
    Scene("Tree", [](SceneSketch& s) {
        SceneObject& root = s.Recorded("Root").gameObject();
        SceneObject& mid = s.Recorded("Mid", &root).gameObject();
        s.Recorded("Leaf", &mid);
        s.Recorded("Never", &root, false);  // never active: neither hidden nor destroyed
    });
    Load("Tree");
    Destroy(FindWithTag("Untagged"));         // the first root in scene order
    EXPECT_THAT(journal.lines(), IsEmpty());  // deferred to the end of the frame
    Frame();
    // The request came before the tree's first frame, so there are no start or update lines among
    // these six.
    EXPECT_THAT(journal.lines(), ElementsAre("Leaf.hidden", "Mid.hidden", "Root.hidden",
                                             "Root.destroyed", "Mid.destroyed", "Leaf.destroyed"));
}

TEST_F(Destruction, DestroyingWhatIsMarkedOrGoneDoesNothing) {
    Ref<SceneObject> target = &victim->gameObject();
    DuringUi([&] {
        Destroy(target.get());
        Destroy(target.get());
        Destroy(target.get(), 0.1f);
        Destroy(child);  // a component of an object already marked
    });
    Frame();
    Destroy(target.get());  // gone: the handle reads empty
    // The 0.1 s request would come due after 6.4 frames at 64 frames/s, so ten frames run past it.
    Frames(10);
    EXPECT_EQ(journal.Count("Victim.destroyed"), 1);
    EXPECT_EQ(journal.Count("Child.destroyed"), 1);
}

TEST_F(Destruction, AnObjectMarkedBeforeItsFirstDrainNeverStarts) {
    DuringUi([&] {
        SceneObject* copy = CreateObject("Copy");
        copy->AddComponent<Recorder>();
        Destroy(copy);
    });
    Frames(2);
    EXPECT_THAT(journal.Matching("Copy."),
                ElementsAre("Copy.created", "Copy.shown", "Copy.hidden", "Copy.destroyed"));
}

TEST_F(Destruction, DelayedDestroyCountsGameTime) {
    Ref<SceneObject> target = &victim->gameObject();
    // The request runs in frame k. Frames(32) covers k to k + 31, when the target must still
    // exist; the single frame after that is k + 32, where 0.5 s have passed.
    const std::uint64_t k = frame() + 1;
    DuringUi([&] { Destroy(target.get(), 0.5f); });
    Frames(32);  // 0.5 s at 64 frames/s
    EXPECT_TRUE(target);
    Frame();
    EXPECT_FALSE(target);
    EXPECT_EQ(journal.FramesOf("Victim.destroyed"), std::vector<std::uint64_t>{k + 32});
}

TEST_F(Destruction, ADestroyedComponentAndItsReplacementCoexistUntilFrameEnd) {
    Ref<Recorder> old = victim;
    std::size_t during = 0;
    DuringUi([&] {
        // Given a component, Destroy marks only that component; its object stays and is found by
        // tag below.
        Destroy(victim);
        auto replacement = std::make_unique<Recorder>();
        // A label of its own keeps the newcomer's lines out of the "Victim." match at the end.
        replacement->label = "New";
        victim->gameObject().AddComponent(std::move(replacement));
        during = victim->gameObject().GetComponents<Recorder>().size();
    });
    Frame();
    EXPECT_EQ(during, 2u);
    EXPECT_FALSE(old);
    ASSERT_EQ(FindWithTag("Enemy")->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(FindWithTag("Enemy")->GetComponent<Recorder>()->label, "New");
    // From the request on the old one gets no update, routine step or delayed call.
    EXPECT_THAT(journal.Matching("Victim."), ElementsAre("Victim.hidden", "Victim.destroyed"));
}

}  // namespace
}  // namespace od::test
