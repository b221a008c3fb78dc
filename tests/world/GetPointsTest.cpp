/*
 * Checks how GetPoints on a vehicle scores props by tag, shows a hit effect and lets some props
 * loose. Open loads the scene; tests then create props and hand contacts straight to the component
 * through Enters and Hits, so score, tag, body and effects can be read at once. Frames need to
 * pass only for the effects to be hidden again. The last test sends contacts to an items zone too,
 * and shows that a prop it has released can still score.
 */
#include "world/GetPoints.h"

#include <gmock/gmock.h>

#include "boot/Boot.h"
#include "platform/BoxCollider.h"
#include "platform/Objects.h"
#include "platform/RigidBody.h"
#include "support/EngineFixture.h"
#include "world/items.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;

// A vehicle with the prop scorer and its three hit effects, a target-effect template, and
// props placed by each test. Contacts are delivered by hand, as the physics step would.
class GetPointsTest : public EngineFixture {
protected:
    GetPointsTest() {
        RegisterEverything();
        // Static, so it is emptied before each test builds its own vehicle.
        GetPoints::instance.reset();
        Scene("Props", [this](SceneSketch& s) {
            SceneObject& car = s.Object("Car");
            points = &s.Add<GetPoints>(car);
            foot = &s.Object("FootEffect", nullptr, false);
            tri = &s.Object("TriEffect", nullptr, false);
            vlc = &s.Object("VlcEffect", nullptr, false);
            points->foot = foot;
            points->tri = tri;
            points->vlc = vlc;
            SceneObject& effect = s.Object("TargetEffect");
            // Turned on purpose: a copy that lost the template's rotation would be noticed.
            effect.transform().setLocalRotation(Quaternion::Euler(0, 45, 0));
            points->effectTemplate = &effect.transform();
            // This builder runs when Open loads the scene, not in the constructor, so a test can
            // still set cardsAtStart before calling Open.
            for (int i = 0; i < cardsAtStart; ++i)
                cards.push_back(&Prop(s, "cards", true));
        });
    }

    // A prop with a kinematic body, as the scene places them.
    SceneObject& Prop(SceneSketch& s, const std::string& tag, bool trigger) {
        // The running number, shared by both Prop overloads, keeps names distinct when a tag is
        // used more than once.
        SceneObject& o = s.Object(tag + std::to_string(++props));
        o.setTag(tag);
        s.Add<RigidBody>(o).isKinematic = true;
        s.Add<BoxCollider>(o).isTrigger = trigger;
        return o;
    }
    // Adds a prop to the scene once it is loaded. The collider stays solid even for props that are
    // to enter, because Enters passes it on directly.
    SceneObject& Prop(const std::string& tag, Vector3 at = {}) {
        SceneObject* o = CreateObject(tag + std::to_string(++props));
        o->setTag(tag);
        o->transform().setPosition(at);
        o->AddComponent<RigidBody>()->isKinematic = true;
        o->AddComponent<BoxCollider>();
        return *o;
    }
    void Open() {
        Load("Props");
        Frame();
    }
    // Rounds to the nearest whole frame: 1.1 s at 64 frames a second is 70.4, so 70 frames run.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    void Enters(SceneObject& prop) { points->OnTriggerEntered(*prop.GetComponent<Collider>()); }
    // Contact points and relative velocity keep their defaults, so these tests say nothing about
    // how hard a hit is.
    void Hits(SceneObject& prop) {
        Collision c;
        c.gameObject = &prop;
        c.collider = prop.GetComponent<Collider>();
        c.rigidbody = prop.GetComponent<RigidBody>();
        c.transform = &prop.transform();
        points->OnCollisionEntered(c);
    }
    // Lists the effects in the fixed order foot, tri, vlc, whichever was shown first, so tests can
    // compare the exact sequence.
    std::vector<std::string> ShownEffects() const {
        std::vector<std::string> out;
        for (SceneObject* e : {foot, tri, vlc})
            if (e->activeSelf()) out.push_back(e->name());
        return out;
    }

    GetPoints* points = nullptr;
    SceneObject *foot = nullptr, *tri = nullptr, *vlc = nullptr;
    std::vector<SceneObject*> cards;
    int cardsAtStart = 0;
    int props = 0;
};

TEST_F(GetPointsTest, EachPropKindScoresOnceWithItsEffect) {
    struct Row {
        const char* tag;
        bool entering;  // true: it enters the trigger volume; false: the car collides with it
        int points;
        const char* effect;
        bool released;  // its body becomes dynamic
    };
    // Football is listed twice because the way of contact matters: entering scores and frees its
    // body, while a collision scores the same 10 and leaves the body kinematic.
    const Row rows[] = {
        {"football", true, 10, "FootEffect", true},
        {"cards", true, 10, "FootEffect", false},
        {"football", false, 10, "FootEffect", false},
        {"bottle", false, 20, "TriEffect", false},
        {"vlc", false, 20, "VlcEffect", false},
        {"box", false, 20, "TriEffect", false},
        {"pipe", false, 20, "TriEffect", false},
        {"bottle", true, 0, nullptr, false},  // collision props do not score by entering
        {"coin", true, 0, nullptr, false},    // the course triggers' business
        {"Untagged", false, 0, nullptr, false},
    };
    Open();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.tag) + (r.entering ? " entering" : " hit"));
        SceneObject& prop = Prop(r.tag);
        // The score adds up over the rows, so each row looks at the difference.
        const int before = points->score;
        auto touch = [&] { r.entering ? Enters(prop) : Hits(prop); };
        touch();
        EXPECT_EQ(points->score - before, r.points);
        if (r.effect) {
            EXPECT_THAT(ShownEffects(), ElementsAre(r.effect));
        } else {
            EXPECT_TRUE(ShownEffects().empty());
        }
        EXPECT_EQ(prop.GetComponent<RigidBody>()->isKinematic, !r.released);
        EXPECT_EQ(prop.tag(), r.points ? "Untagged" : r.tag);
        touch();  // the second contact finds it retagged
        EXPECT_EQ(points->score - before, r.points);
        // Effects last 1 s; without this wait the next row would still find this row's effect
        // shown.
        Run(1.1);  // every effect gone again
    }
}

TEST_F(GetPointsTest, TheCardTriggerReleasesEveryCardsPropFoundAtTheStart) {
    cardsAtStart = 3;
    Open();
    Enters(*cards[0]);  // one was already hit: +10
    // The tag "card" is the trigger and "cards" the props. The trigger scores 10 itself, which
    // makes 20 with the prop hit before.
    Enters(Prop("card"));
    EXPECT_EQ(points->score, 20);
    // This includes cards[0], which lost its tag when it scored, so the release cannot depend on
    // the props' present tags.
    for (SceneObject* c : cards)
        EXPECT_FALSE(c->GetComponent<RigidBody>()->isKinematic);
    Enters(*cards[1]);  // each released prop still scores once when it enters
    // Already scored and retagged, so it adds nothing: 20 + 10 from cards[1] makes 30.
    Enters(*cards[0]);
    EXPECT_EQ(points->score, 30);
}

TEST_F(GetPointsTest, AHitTargetIsHiddenAndLeavesOneEffectCopyWhereItStood) {
    Open();
    const Vector3 spots[] = {{3, 0, 7}, {-4, 1, 12}};
    std::vector<SceneObject*> targets;
    for (const Vector3& at : spots) {
        targets.push_back(&Prop("target", at));
        Hits(*targets.back());
    }
    EXPECT_EQ(points->score, 40);
    for (SceneObject* t : targets)
        EXPECT_FALSE(t->activeSelf());
    std::vector<Vector3> copies;
    engine::World::Current()->Visit(false, [&](SceneObject& o) {
        // Copies have names that begin with the template's name, so the template itself has to be
        // left out by address.
        if (o.name().rfind("TargetEffect", 0) == 0 &&
            &o.transform() != points->effectTemplate.get()) {
            copies.push_back(o.transform().position());
            EXPECT_NEAR(o.transform().eulerAngles().y, 45, 1e-3);  // the template's rotation
        }
        return true;
    });
    ASSERT_EQ(copies.size(), 2u);
    // Matching by index relies on the visit reaching the copies in the order they were made.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_NEAR(copies[i].x, spots[i].x, 1e-4);
        EXPECT_NEAR(copies[i].y, spots[i].y, 1e-4);
        EXPECT_NEAR(copies[i].z, spots[i].z, 1e-4);
    }
}

TEST_F(GetPointsTest, EffectsGoOneSecondAfterTheFirstOfTwoContacts) {
    Open();
    Hits(Prop("bottle"));
    Frames(32);  // 0.5 s
    Enters(Prop("football"));
    EXPECT_THAT(ShownEffects(), ElementsAre("FootEffect", "TriEffect"));
    Frames(32);  // 1 s after the first: both go, whichever contact showed them
    EXPECT_TRUE(ShownEffects().empty());
    // Shown by hand because the first routine has just hidden it. The football's own routine began
    // at 0.5 s and still runs to its end, so contacts neither cancel nor extend each other's
    // timers.
    foot->SetActive(true);
    Frames(32);  // the second routine hides them again at 1.5 s
    EXPECT_TRUE(ShownEffects().empty());
}

TEST_F(GetPointsTest, AnItemsZoneReleasesFootballsAndLeavesThemToScore) {
    Open();
    SceneObject* zoneObject = CreateObject("ReleaseZone");
    auto* zone = zoneObject->AddComponent<items>();
    SceneObject& ball = Prop("football");
    SceneObject& bottle = Prop("bottle");
    for (SceneObject* o : {&ball, &bottle})
        zone->OnTriggerEntered(*o->GetComponent<Collider>());
    EXPECT_FALSE(ball.GetComponent<RigidBody>()->isKinematic);
    EXPECT_TRUE(bottle.GetComponent<RigidBody>()->isKinematic);
    // The zone must leave the tag alone, as GetPoints scores by it: the hit below still earns its
    // 10.
    EXPECT_EQ(ball.tag(), "football");
    Hits(ball);
    EXPECT_EQ(points->score, 10);
}

}  // namespace
}  // namespace od::test
