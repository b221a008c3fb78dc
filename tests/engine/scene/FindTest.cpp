#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Objects.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Roots in scene order: Hidden (inactive), A (children A1, A2 inactive), B; all tagged "Enemy".
// Hidden and B carry a Recorder; B's is disabled.
class Finding : public EngineFixture {
protected:
    void SetUp() override {
        Scene("S", [](SceneSketch& s) {
            auto enemy = [](SceneObject& o) -> SceneObject& {
                o.setTag("Enemy");
                return o;
            };
            enemy(s.Recorded("Hidden", nullptr, false).gameObject());
            SceneObject& a = enemy(s.Object("A"));
            enemy(s.Object("A1", &a));
            enemy(s.Object("A2", &a, false));
            s.Add<Recorder>(enemy(s.Object("B")), false);
        });
        Load("S");
    }
};

TEST_F(Finding, TagSearchesReturnActiveObjectsInSceneOrder) {
    ASSERT_NE(FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(FindWithTag("Enemy")->name(), "A");
    EXPECT_THAT(Names(FindObjectsWithTag("Enemy")), ElementsAre("A", "A1", "B"));
    EXPECT_EQ(FindWithTag("NoSuchTag"), nullptr);  // an unknown tag finds nothing
    EXPECT_THAT(FindObjectsWithTag("NoSuchTag"), IsEmpty());
    EXPECT_TRUE(engine::LogSink::Global().lines().empty());
}

TEST_F(Finding, ATagChangeCountsAtOnce) {
    FindWithTag("Enemy")->setTag("Untagged");
    EXPECT_EQ(FindWithTag("Enemy")->name(), "A1");
    EXPECT_TRUE(FindWithTag("Untagged")->CompareTag("Untagged"));
}

TEST_F(Finding, TypeSearchSkipsInactiveObjectsButNotDisabledComponents) {
    Recorder* found = FindObjectOfType<Recorder>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().name(), "B");
    EXPECT_FALSE(found->enabled());
    found->gameObject().SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

// P (Recorder) > C (Recorder); Q > Q1 (inactive, Recorder), Q2 > Q2a (Recorder), Q3 (Recorder).
class ChildLookup : public EngineFixture {
protected:
    void SetUp() override {
        Scene("S", [](SceneSketch& s) {
            s.Recorded("C", &s.Recorded("P").gameObject());
            SceneObject& q = s.Object("Q");
            s.Recorded("Q1", &q, false);
            s.Recorded("Q2a", &s.Object("Q2", &q));
            s.Recorded("Q3", &q);
        });
        Load("S");
    }
    SceneObject& Named(const std::string& name) {
        SceneObject* found = nullptr;
        world().Visit(true, [&](SceneObject& o) {
            if (o.name() == name) found = &o;
            return found == nullptr;
        });
        return *found;
    }
};

TEST_F(ChildLookup, SearchesTheObjectFirstThenDescendantsDepthFirst) {
    struct Case {
        const char* from;
        bool includeInactive;
        const char* expected;
    };
    const Case cases[] = {
        {"P", false, "P"},     // the object's own component comes before its child's
        {"Q", false, "Q2a"},   // depth-first: Q2's child before Q3; inactive Q1 skipped
        {"Q", true, "Q1"},     // asked for: inactive Q1 comes first
        {"Q1", false, "Q1"},   // the object itself is searched even while inactive
        {"Q2", false, "Q2a"},  // nothing on the object: its child's
    };
    for (const Case& c : cases) {
        Recorder* found = Named(c.from).GetComponentInChildren<Recorder>(c.includeInactive);
        ASSERT_NE(found, nullptr) << c.from;
        EXPECT_EQ(found->gameObject().name(), c.expected) << c.from << " " << c.includeInactive;
    }
    std::vector<std::string> all;
    for (Recorder* r : Named("Q").GetComponentsInChildren<Recorder>(true))
        all.push_back(r->gameObject().name());
    EXPECT_THAT(all, ElementsAre("Q1", "Q2a", "Q3"));
}

}  // namespace
}  // namespace od::test
