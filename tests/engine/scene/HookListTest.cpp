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
    std::vector<std::string> updates;
    for (const auto& line : journal.lines())
        if (line.ends_with(".update")) updates.push_back(line.substr(0, line.size() - 7));
    EXPECT_EQ(updates, GetParam().updates);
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

}  // namespace
}  // namespace od::test
