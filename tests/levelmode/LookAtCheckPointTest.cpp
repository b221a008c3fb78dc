#include "levelmode/LookAtCheckPoint.h"

#include <gmock/gmock.h>

#include <climits>

#include "RunFixture.h"
#include "levelmode/NextPosition.h"
#include "platform/Time.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;

class LookAtCheckPointTest : public RunFixture {};

TEST_F(LookAtCheckPointTest, EachCheckPointShowsTheNextThenTheEndPointAndAddsThirtySeconds) {
    Visit(1);  // three checkpoints
    const Course& course = parts.courses[0];
    Time::SetTimeScale(0);  // the clock moves by checkpoints only
    Frame();
    const float begun = parts.run->mytime;
    struct Step {
        int entered;    // checkpoint entered, 0-based
        int nextShown;  // the checkpoint shown after it, -1 for the end point
    };
    const Step steps[] = {{0, 1}, {1, 2}, {2, -1}};
    for (const Step& s : steps) {
        Enter(*course.checkpoints[static_cast<std::size_t>(s.entered)]);
        EXPECT_FALSE(Shown(course.checkpoints[static_cast<std::size_t>(s.entered)]));
        if (s.nextShown >= 0) {
            EXPECT_TRUE(Shown(course.checkpoints[static_cast<std::size_t>(s.nextShown)]));
        }
        EXPECT_EQ(Shown(course.end), s.nextShown < 0);
        EXPECT_EQ(Player().chain->count, s.entered + 1);
        EXPECT_FLOAT_EQ(parts.run->mytime, begun + 30.0f * static_cast<float>(s.entered + 1));
    }
    EXPECT_EQ(LogCount("is triggerd"), 3);
    Frame();
    EXPECT_EQ(parts.clock->text, "1:30");
}

// The same chain with the entries coming from the physics step: the car glides along the road
// through every gate, each shown only once the one before it was passed.
TEST_F(LookAtCheckPointTest, DrivingThroughTheGatesRunsTheChainToTheFinish) {
    Visit(1);
    Car& car = Player();
    Destroy(car.controller);  // a car on no wheels glides: nothing drives or brakes it
    Frame();
    car.body->useGravity = false;
    car.body->mass = 1000;
    car.object->transform().setPosition({100, 0, 0});
    car.object->transform().setRotation({});
    car.body->setVelocity({0, 0, 20});
    Run(4.5);  // 90 m: three gates, then the end point at 80 m
    EXPECT_EQ(car.chain->count, 3);
    for (SceneObject* cp : parts.courses[0].checkpoints) EXPECT_FALSE(cp->activeSelf());
    EXPECT_TRUE(Shown(parts.courses[0].end));
    EXPECT_EQ(LogCount("is triggerd"), 3);
    EXPECT_EQ(parts.run->gscore, 30);
    EXPECT_FALSE(Shown(parts.controls));  // the end point's "Finish" was entered too
    Run(7);
    EXPECT_EQ(scene(), "Game Over");
}

TEST_F(LookAtCheckPointTest, ACheckPointAfterTheEndPointIsShownChangesNothingInTheChain) {
    layouts[1].checkpoints = 1;
    Visit(2);
    Enter(*parts.courses[1].checkpoints[0]);
    ASSERT_TRUE(Shown(parts.courses[1].end));
    const float clock = parts.run->mytime;
    engine::LogSink::Global().Clear();

    Collider& stray = Volume("CheckPoint", "Stray");
    Enter(stray);
    EXPECT_EQ(Player().chain->count, 1);
    EXPECT_FLOAT_EQ(parts.run->mytime, clock);
    EXPECT_EQ(LogCount("is triggerd"), 0);
    EXPECT_TRUE(Shown(parts.courses[1].end));
}

TEST_F(LookAtCheckPointTest, TheChainFollowsTheStoredLevel) {
    Visit(2);
    EXPECT_EQ(Player().chain->levelPrefs, 2);
    Enter(*parts.courses[1].checkpoints[0]);
    EXPECT_TRUE(Shown(parts.courses[1].checkpoints[1]));
    // Level 1's course, hidden, is not touched.
    EXPECT_TRUE(parts.courses[0].checkpoints[0]->activeSelf());
    EXPECT_FALSE(parts.courses[0].checkpoints[1]->activeSelf());
}

TEST_F(LookAtCheckPointTest, AGameOverZoneStoresACrashAndLoadsGameOverAtOnce) {
    Visit(1);
    Enter(*parts.courses[0].end);  // in the middle of the finish wait
    Collider& drop = Volume("GameOver", "QuarryDrop");
    Enter(drop);
    EXPECT_EQ(LogCount("okie"), 1);
    EXPECT_THAT(ResultWrites(), ElementsAre("Earning=0", "Time=0", "GameOver=Crash"));
    Frame();
    EXPECT_EQ(scene(), "Game Over");
}

TEST_F(LookAtCheckPointTest, TheStartSetsTheTimeScaleBackToOne) {
    Visit(1);
    Press([&] { parts.run->pauseFunction(); });
    ASSERT_EQ(Time::timeScale(), 0);
    Load("GamePlay");  // as a restart does it, without the button's own reset
    Frame();
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LookAtCheckPointTest, EachNextPositionMarkerCountsOnceInNextTarget) {
    Visit(1);
    ProgressKeys::NextTarget.Set(4);
    std::vector<SceneObject*> markers;
    for (int i = 0; i < 2; ++i) {
        Collider& volume = Volume("Untagged", "Marker" + std::to_string(i));
        volume.gameObject().AddComponent<NextPosition>();
        markers.push_back(&volume.gameObject());
    }
    // Whatever enters it, whatever its tag: here the car's own trigger volume would.
    Collider& car = *Player().object->AddComponent<BoxCollider>();
    for (SceneObject* marker : {markers[0], markers[0], markers[1]}) {
        if (marker->activeInHierarchy())
            marker->GetComponent<NextPosition>()->OnTriggerEntered(car);
    }
    EXPECT_EQ(ProgressKeys::NextTarget.Get(), 6);
    EXPECT_EQ(LogCount("Trigger Entered"), 2);
    EXPECT_FALSE(Shown(markers[0]));
    EXPECT_FALSE(Shown(markers[1]));
}

TEST_F(LookAtCheckPointTest, NextTargetStopsAtTheTopOfTheIntRange) {
    Visit(1);
    ProgressKeys::NextTarget.Set(INT_MAX);
    Collider& volume = Volume("Untagged", "Marker");
    Collider& car = *Player().object->AddComponent<BoxCollider>();
    volume.gameObject().AddComponent<NextPosition>()->OnTriggerEntered(car);
    EXPECT_EQ(ProgressKeys::NextTarget.Get(), INT_MAX);
}

}  // namespace
}  // namespace od::test
