// The per-frame passes keep lists of the components they call; after every kind of change to
// the scene the next frame's calls still follow the hierarchy order of that moment.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Objects.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Overrides no hook at all: it takes part in nothing and must not disturb the others.
class Bystander : public Component {};

// Who had a frame update, in the order noted.
std::vector<std::string> FrameUpdates(const Journal& journal) {
    std::vector<std::string> updates;
    for (const auto& line : journal.lines())
        if (line.ends_with(".update")) updates.push_back(line.substr(0, line.size() - 7));
    return updates;
}

struct Change {
    const char* name;
    std::function<void(SceneObject& a, SceneObject& b, SceneObject& b1)> apply;
    std::vector<std::string> updates;  // the next frame's frame updates, in order
};

class HookLists : public EngineFixture, public ::testing::WithParamInterface<Change> {};

TEST_P(HookLists, TheNextFrameFollowsTheHierarchyAfterTheChange) {
    SceneObject *a = nullptr, *b = nullptr, *b1 = nullptr;
    Scene("S", [&](SceneSketch& s) {
        a = &s.Recorded("A").gameObject();
        s.Add<Bystander>(*a);
        b = &s.Recorded("B").gameObject();
        b1 = &s.Recorded("B1", b).gameObject();
        s.Recorded("C");
    });
    Load("S");
    Frames(2);  // the lists are built and in use
    GetParam().apply(*a, *b, *b1);
    journal.Clear();
    Frame();
    EXPECT_EQ(FrameUpdates(journal), GetParam().updates);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HookLists,
    ::testing::Values(
        Change{"Nothing", [](SceneObject&, SceneObject&, SceneObject&) {},
               {"A", "B", "B1", "C"}},
        Change{"Reparent",
               [](SceneObject& a, SceneObject&, SceneObject& b1) {
                   a.transform().SetParent(&b1.transform());
               },
               {"B", "B1", "A", "C"}},
        Change{"Keep", [](SceneObject& a, SceneObject&, SceneObject&) { KeepAcrossLoads(a); },
               {"B", "B1", "C", "A"}},
        Change{"HideAndShowAgain",
               [](SceneObject&, SceneObject& b, SceneObject&) {
                   b.SetActive(false);
                   b.SetActive(true);
               },
               {"A", "B", "B1", "C"}},
        Change{"Hide", [](SceneObject&, SceneObject& b, SceneObject&) { b.SetActive(false); },
               {"A", "C"}},
        Change{"Disable",
               [](SceneObject&, SceneObject&, SceneObject& b1) {
                   b1.GetComponent<Recorder>()->SetEnabled(false);
               },
               {"A", "B", "C"}},
        Change{"Destroy", [](SceneObject&, SceneObject& b, SceneObject&) { Destroy(&b); },
               {"A", "C"}},
        Change{"Copy",
               [](SceneObject& a, SceneObject&, SceneObject& b1) {
                   Instantiate(a, &b1.transform());
               },
               {"A", "B", "B1", "A", "C"}},
        Change{"AddComponent",
               [](SceneObject& a, SceneObject&, SceneObject&) {
                   a.AddComponent<Recorder>()->label = "A2";
               },
               {"A", "A2", "B", "B1", "C"}}),
    [](const ::testing::TestParamInfo<Change>& p) { return std::string(p.param.name); });

// A branch that gave the lists nothing is passed over when they are made again; whatever later
// brings a hook into it must still be called, in hierarchy order.
struct QuietBranch {
    SceneObject* a;
    SceneObject* c;
    SceneObject* p1;     // quiet: a Bystander under a Bystander
    SceneObject* shown;  // under p1, inactive
    Recorder* off;       // under p1, disabled
};

struct QuietChange {
    const char* name;
    std::function<void(QuietBranch&)> apply;
    std::vector<std::string> updates;
};

class QuietHookLists : public EngineFixture, public ::testing::WithParamInterface<QuietChange> {};

TEST_P(QuietHookLists, WhatComesIntoAQuietBranchIsCalledInOrder) {
    QuietBranch q{};
    Scene("S", [&](SceneSketch& s) {
        q.a = &s.Recorded("A").gameObject();
        q.c = &s.Recorded("C").gameObject();
        SceneObject& p = s.Object("P");
        s.Add<Bystander>(p);
        q.p1 = &s.Object("P1", &p);
        s.Add<Bystander>(*q.p1);
        q.shown = &s.Recorded("Shown", q.p1, false).gameObject();
        q.off = &s.Add<Recorder>(s.Object("Off", q.p1), false);
    });
    Load("S");
    Frames(3);  // the lists are built, the quiet branch marked
    GetParam().apply(q);
    journal.Clear();
    Frames(2);
    EXPECT_EQ(FrameUpdates(journal), GetParam().updates);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, QuietHookLists,
    ::testing::Values(
        QuietChange{"Nothing", [](QuietBranch&) {}, {"A", "C", "A", "C"}},
        QuietChange{"AddComponent",
                    [](QuietBranch& q) { q.p1->AddComponent<Recorder>(); },
                    {"A", "C", "P1", "A", "C", "P1"}},
        QuietChange{"Show", [](QuietBranch& q) { q.shown->SetActive(true); },
                    {"A", "C", "Shown", "A", "C", "Shown"}},
        QuietChange{"Enable", [](QuietBranch& q) { q.off->SetEnabled(true); },
                    {"A", "C", "Off", "A", "C", "Off"}},
        QuietChange{"Reparent",
                    [](QuietBranch& q) { q.a->transform().SetParent(&q.p1->transform()); },
                    {"C", "A", "C", "A"}},
        QuietChange{"Copy", [](QuietBranch& q) { Instantiate(*q.a, &q.p1->transform()); },
                    {"A", "C", "A", "A", "C", "A"}},
        QuietChange{"DisableAndEnableAgain",
                    [](QuietBranch& q) {
                        q.c->GetComponent<Recorder>()->SetEnabled(false);
                        q.c->GetComponent<Recorder>()->SetEnabled(true);
                    },
                    {"A", "C", "A", "C"}}),
    [](const ::testing::TestParamInfo<QuietChange>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace od::test
