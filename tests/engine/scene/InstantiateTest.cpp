/*
 * Checks what Instantiate carries over from an object and its children: fields, references, tag,
 * pose and active state. The fixture builds one template with references into and out of its own
 * subtree, runs a frame and clears the journal, so that later lines come from what the test does.
 * Each test copies the template while it stays in the scene and reaches the copy's parts from the
 * returned root.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Objects.h"
#include "platform/Quaternion.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tolerance is needed because a pose that went through a quaternion turn is rarely exact in
// float.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Template T sits under Holder, turned and scaled; its Recorder refers to T's child Tc (inside
// the copy) and to Outside's Recorder (outside it); Tc's Recorder refers back to T's.
class Copying : public EngineFixture {
protected:
    void SetUp() override {
        Scene("S", [this](SceneSketch& s) {
            outside = &s.Recorded("Outside");
            SceneObject& holder = s.Object("Holder");
            holder.transform().setLocalPosition({10, 0, 0});
            holder.transform().setLocalRotation(Quaternion::Euler({0, 90, 0}));
            original = &s.Recorded("T", &holder);
            original->gameObject().setTag("Template");
            original->gameObject().transform().setLocalPosition({0, 0, 5});
            original->gameObject().transform().setLocalScale({2, 2, 2});
            Recorder& inner = s.Recorded("Tc", &original->gameObject());
            // Added after Tc's own Recorder, so it comes second in GetComponents; the checks on
            // childRecorders rely on that order.
            s.Add<Recorder>(inner.gameObject(), false).label = "Off";
            original->label = "T";
            original->count = 7;
            original->target = &inner.gameObject();
            original->peer = outside;
            inner.peer = original;
        });
        Load("S");
        Frame();
        journal.Clear();
    }
    Recorder* outside = nullptr;
    Recorder* original = nullptr;
};

TEST_F(Copying, FieldsAreCopiedAndReferencesIntoTheCopyFollowIt) {
    SceneObject* copy = Instantiate(original->gameObject());
    // An active copy is created and shown inside the call; the disabled component only created.
    EXPECT_THAT(journal.lines(),
                ElementsAre("T.created", "T.shown", "Tc.created", "Tc.shown", "Off.created"));
    ASSERT_NE(copy, &original->gameObject());
    auto* root = copy->GetComponent<Recorder>();
    // ASSERT stops the test here, since GetChild(0) below needs a child to dereference.
    ASSERT_EQ(copy->transform().childCount(), 1);
    SceneObject& child = copy->transform().GetChild(0)->gameObject();
    const auto childRecorders = child.GetComponents<Recorder>();
    ASSERT_EQ(childRecorders.size(), 2u);

    EXPECT_EQ(copy->tag(), "Template");
    EXPECT_EQ(root->label, "T");
    EXPECT_EQ(root->count, 7);
    EXPECT_EQ(root->target.get(), &child);           // inside the copy: moved to the copy
    EXPECT_EQ(root->peer.get(), outside);            // outside it: kept
    EXPECT_EQ(childRecorders[0]->peer.get(), root);  // back to the copied root
    EXPECT_FALSE(childRecorders[1]->enabled());
}

TEST_F(Copying, TheCopyTakesTheWorldPoseAndLocalScaleAndHasNoParent) {
    const Transform& t = original->gameObject().transform();
    SceneObject* copy = Instantiate(original->gameObject());
    EXPECT_EQ(copy->transform().parent(), nullptr);
    // T's local (0, 0, 5) becomes (5, 0, 0) under Holder's 90 degree turn; Holder's own (10, 0, 0)
    // brings it to 15.
    ExpectNear(copy->transform().position(), t.position());
    ExpectNear(copy->transform().position(), {15, 0, 0});  // Holder's turn moves +z onto +x
    // T has no turn of its own: the 90 degrees are Holder's and would be lost if only the local
    // rotation were copied.
    ExpectNear(copy->transform().eulerAngles(), {0, 90, 0});
    ExpectNear(copy->transform().localScale(), {2, 2, 2});

    Transform& parent = outside->gameObject().transform();
    // A given pose replaces the template's, and the position is checked in world space.
    SceneObject* placed =
        Instantiate(original->gameObject(), {1, 2, 3}, Quaternion::identity(), &parent);
    EXPECT_EQ(placed->transform().parent(), &parent);
    ExpectNear(placed->transform().position(), {1, 2, 3});
}

TEST_F(Copying, AnInactiveTemplateGivesAnInactiveCopyThatWakesWhenShown) {
    original->gameObject().SetActive(false);
    // Drops the lines that hiding the original wrote, so the check for an empty journal concerns
    // the copy alone.
    journal.Clear();
    SceneObject* copy = Instantiate(original->gameObject());
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_THAT(journal.lines(), IsEmpty());
    copy->SetActive(true);
    // Created was held back until this first showing. Off is listed too, because being disabled
    // withholds only its shown call.
    EXPECT_THAT(journal.Matching(".created"),
                ElementsAre("T.created", "Tc.created", "Off.created"));
}

}  // namespace
}  // namespace od::test
