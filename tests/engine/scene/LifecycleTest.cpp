#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;

class Lifecycle : public EngineFixture {};

TEST_F(Lifecycle, LoadCreatesAndShowsObjectByObjectThenStartsAllBeforeAnyUpdate) {
    Scene("S", [](SceneSketch& s) {
        SceneObject& a = s.Object("A");
        s.Add<Recorder>(a).label = "A1";
        s.Add<Recorder>(a).label = "A2";
        SceneObject& b = s.Recorded("B", &a).gameObject();
        s.Recorded("C", &b, false);             // inactive at load: nothing until first shown
        s.Add<Recorder>(s.Object("D"), false);  // disabled: created only
        s.Recorded("E");
    });
    Load("S", true);
    EXPECT_THAT(journal.lines(),
                ElementsAre("A1.created", "A1.shown", "A2.created", "A2.shown", "B.created",
                            "B.shown", "D.created", "E.created", "E.shown"));
    journal.Clear();
    Frame();
    EXPECT_THAT(journal.lines(),
                ElementsAre("A1.start", "A2.start", "B.start", "E.start", "A1.update", "A2.update",
                            "B.update", "E.update", "A1.late", "A2.late", "B.late", "E.late"));
}

// P is hidden at load; it has children C1 (active), C2 (hidden, with child G) and C3 (active).
class Activation : public EngineFixture {
protected:
    void SetUp() override {
        Scene("S", [this](SceneSketch& s) {
            p = &s.Recorded("P", nullptr, false).gameObject();
            c1 = &s.Recorded("C1", p).gameObject();
            c2 = &s.Recorded("C2", p, false).gameObject();
            s.Recorded("G", c2);
            s.Recorded("C3", p);
        });
        Load("S");
    }
    SceneObject* p = nullptr;
    SceneObject* c1 = nullptr;
    SceneObject* c2 = nullptr;
};

TEST_F(Activation, ShowingAParentActivatesOnlyTheSubtreeWhoseOwnFlagsAreSet) {
    p->SetActive(true);
    EXPECT_THAT(journal.lines(), ElementsAre("P.created", "P.shown", "C1.created", "C1.shown",
                                             "C3.created", "C3.shown"));
    journal.Clear();
    c2->SetActive(true);
    EXPECT_THAT(journal.lines(), ElementsAre("C2.created", "C2.shown", "G.created", "G.shown"));
}

TEST_F(Activation, HidingAParentHidesActiveDescendantsWithoutTouchingTheirOwnFlags) {
    p->SetActive(true);
    journal.Clear();
    p->SetActive(false);
    EXPECT_THAT(journal.lines(), ElementsAre("C3.hidden", "C1.hidden", "P.hidden"));
    EXPECT_TRUE(c1->activeSelf());
    EXPECT_FALSE(c1->activeInHierarchy());

    journal.Clear();
    c1->SetActive(false);
    c1->SetActive(true);  // under a hidden parent: still inactive, no notification
    EXPECT_TRUE(journal.lines().empty());
    EXPECT_FALSE(c1->activeInHierarchy());

    p->SetActive(true);  // created ran once already: only shown again
    EXPECT_THAT(journal.lines(), ElementsAre("P.shown", "C1.shown", "C3.shown"));
}

TEST_F(Activation, DisablingAComponentHidesItAndStartWaitsForItsFirstEnable) {
    Recorder* late = nullptr;
    DuringUi([&] {
        p->SetActive(true);
        auto added = std::make_unique<Recorder>();
        added->label = "Added";
        late = static_cast<Recorder*>(c1->AddComponent(std::move(added)));
        late->SetEnabled(false);
        late->SetEnabled(true);
        late->SetEnabled(false);
    });
    Frames(2);
    EXPECT_THAT(journal.Matching("Added"),
                ElementsAre("Added.created", "Added.shown", "Added.hidden", "Added.shown",
                            "Added.hidden"));  // never live at a drain point: no start
    journal.Clear();
    DuringUi([&] { late->SetEnabled(true); });
    Frames(2);
    EXPECT_THAT(journal.Matching("Added"), ElementsAre("Added.shown", "Added.start", "Added.late",
                                                       "Added.update", "Added.late"));
}

// Where the activating code runs decides when the newcomer starts and is first updated.
struct StartTiming {
    const char* activator;  // the notification of "Trigger" that shows "Panel", or "ui"
    int startFrame;         // frames after the activation frame
    int firstUpdate;
    int firstLate;
};

class StartOfLateComers : public EngineFixture,
                          public ::testing::WithParamInterface<StartTiming> {};

TEST_P(StartOfLateComers, StartComesBeforeTheFirstUpdateOfEitherKind) {
    const StartTiming& t = GetParam();
    SceneObject* panel = nullptr;
    Recorder* trigger = nullptr;
    Scene("S", [&](SceneSketch& s) {
        trigger = &s.Recorded("Trigger");
        panel = &s.Recorded("Panel", nullptr, false).gameObject();
    });
    Load("S");
    Frames(3);  // past the first physics step, so a step comes in every frame at 50 fps below
    const std::uint64_t n = frame() + 1;
    auto show = [&] {
        if (frame() == n && !panel->activeSelf()) panel->SetActive(true);
    };
    if (std::string_view(t.activator) == "ui")
        DuringUi(show);
    else
        trigger->on[t.activator] = show;
    Frames(3, 0.02);

    ASSERT_EQ(journal.FramesOf("Panel.shown"), std::vector<std::uint64_t>{n});
    EXPECT_EQ(journal.FramesOf("Panel.start").at(0), n + t.startFrame);
    EXPECT_EQ(journal.FramesOf("Panel.update").at(0), n + t.firstUpdate);
    EXPECT_EQ(journal.FramesOf("Panel.late").at(0), n + t.firstLate);
    const auto lines = journal.Matching("Panel.");
    EXPECT_EQ(lines.at(2), "Panel.start");  // right after created and shown, before anything else
}

INSTANTIATE_TEST_SUITE_P(
    Activator, StartOfLateComers,
    ::testing::Values(
        StartTiming{"ui", 0, 1, 0},      // a button handler: start before this frame's late updates
        StartTiming{"update", 0, 1, 0},  // another frame update: never updated in the same pass
        StartTiming{"late", 0, 1, 1},    // a late update: started at the end of the frame
        StartTiming{"step", 0, 0, 0}),   // a step update comes before the frame-update pass
    [](const auto& row) { return std::string(row.param.activator); });

}  // namespace
}  // namespace od::test
