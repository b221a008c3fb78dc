#include "levelmode/checkp.h"

#include <gmock/gmock.h>

#include "RunFixture.h"
#include "platform/Audio.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace od::test {
namespace {

using ::testing::ElementsAre;

class checkpTest : public RunFixture {
protected:
    // A ball of the running scene: kinematic until hit, as the scene places them.
    SceneObject& Ball(const std::string& name) {
        Collider& volume = Volume("ball", name);
        volume.gameObject().AddComponent<RigidBody>()->isKinematic = true;
        return volume.gameObject();
    }
    std::vector<int> ShownBallEffects() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < parts.ballEffects.size(); ++i)
            if (parts.ballEffects[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
};

// ---- The finish ------------------------------------------------------------------------------

TEST_F(checkpTest, TheFinishHidesTheControlsFreezesAtThreeQuartersOfASecondAndCompletesAtSeven) {
    struct Step {
        int frames;  // of game time after the entry, 64 to the second
        bool frozen;
        bool ended;
    };
    const Step steps[] = {
        {47, false, false},
        {48, true, false},  // 0.75 s: the car stops where it is and shows its finish effect
        {447, true, false},
        {448, true, true},  // 7 s: the result is stored and "Game Over" follows at once
    };
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "with a 3 s pause at 0.5 s" : "no pause");
        Visit(1);
        Car& car = Player();
        parts.run->mytime = 95.5f;
        Enter(*parts.courses[0].end);
        EXPECT_FALSE(Shown(parts.controls));
        EXPECT_EQ(car.triggers->carr.get(), car.object);
        int done = 0;
        if (paused) {
            Frames(32);
            Press([&] { parts.run->pauseFunction(); });  // game time stops from the next frame
            Run(3);
            Press([&] { parts.run->resumeFunction(); });  // and runs again from the next frame
            done = 33;
        }
        for (const Step& s : steps) {
            Frames(s.frames - done);
            done = s.frames;
            if (s.ended) {
                EXPECT_EQ(scene(), "Game Over") << "frame " << s.frames;
                continue;
            }
            EXPECT_EQ(scene(), "GamePlay") << "frame " << s.frames;
            EXPECT_EQ(car.finishEffect->activeSelf(), s.frozen) << "frame " << s.frames;
            EXPECT_EQ(car.body->isKinematic, s.frozen) << "frame " << s.frames;
            EXPECT_EQ(car.controller->enabled(), !s.frozen) << "frame " << s.frames;
        }
        // 95.5 s and the 7 s of the finish, truncated.
        EXPECT_THAT(ResultWrites(),
                    ElementsAre("Earning=150", "Time=102", "GameOver=LevelComplete"));
        Forget();
    }
}

TEST_F(checkpTest, AFailEnteredAfterTheFinishEndsTheRunAsACrash) {
    Visit(1);
    Enter(*parts.courses[0].end);
    Run(3);
    Enter(Volume("Fail", "Harbour"));
    EXPECT_THAT(ResultWrites(), ElementsAre("Earning=0", "Time=0", "GameOver=Crash"));
    Frame();
    EXPECT_EQ(scene(), "Game Over");
    Run(5);  // the finish wait ended with the old scene
    EXPECT_THAT(ResultWrites(), ElementsAre("Earning=0", "Time=0", "GameOver=Crash"));
}

TEST_F(checkpTest, ASecondFinishStartsASecondWaitAndTheFirstCompletionEndsTheScene) {
    Visit(1);
    Enter(*parts.courses[0].end);
    Run(1);
    Enter(*parts.courses[0].end);
    Frames(383);
    EXPECT_EQ(scene(), "GamePlay");
    Frame();  // 7 s after the first entry
    EXPECT_EQ(scene(), "Game Over");
    Run(2);
    EXPECT_EQ(ResultWrites().size(), 3u);  // one completion only
}

// ---- Pickups, checkpoints and balls ------------------------------------------------------------

TEST_F(checkpTest, CoinsNitroPickupsAndCheckPointsActOnceWithTheirEffects) {
    Visit(1);
    Collider& coin = Volume("coin", "Coin");
    Collider& nitro = Volume("nospick", "NitroPickup");
    Enter(coin);
    Enter(nitro);
    Enter(*parts.courses[0].checkpoints[0]);
    EXPECT_FALSE(Shown(&coin.gameObject()));
    EXPECT_FALSE(Shown(&nitro.gameObject()));
    EXPECT_TRUE(checkp::ns_pick);
    EXPECT_TRUE(Shown(parts.coinEffect));
    EXPECT_TRUE(Shown(parts.nitroEffect));
    EXPECT_EQ(parts.run->gscore, 20);  // the coin and the checkpoint; a pickup scores nothing
    EXPECT_EQ(SoundCount("checkpoint"), 1);

    struct Step {
        int frames;
        bool coinEffect, nitroEffect;
    };
    const Step steps[] = {
        {38, true, true}, {39, false, true}, {63, false, true}, {64, false, false}};
    int done = 0;
    for (const Step& s : steps) {
        Frames(s.frames - done);
        done = s.frames;
        EXPECT_EQ(Shown(parts.coinEffect), s.coinEffect) << "frame " << s.frames;    // 0.6 s
        EXPECT_EQ(Shown(parts.nitroEffect), s.nitroEffect) << "frame " << s.frames;  // 1 s
    }
}

TEST_F(checkpTest, ABallScoresIsKnockedAwayAndGoesAfterFourSeconds) {
    Visit(1);
    Random::InitState(7);
    SceneObject& ball = Ball("Ball");
    Enter(ball);
    EXPECT_EQ(parts.run->gscore, 10);
    EXPECT_FALSE(ball.GetComponent<RigidBody>()->isKinematic);
    ASSERT_THAT(ShownBallEffects(), ::testing::SizeIs(1));  // one of the three, at random
    EXPECT_EQ(Player().triggers->currtparticle.get(),
              parts.ballEffects[static_cast<std::size_t>(ShownBallEffects()[0])]);
    EXPECT_EQ(Player().triggers->des.get(), &ball);
    Frames(32);  // 0.5 s
    EXPECT_TRUE(ShownBallEffects().empty());
    Ref<SceneObject> kept = &ball;
    Frames(223);
    EXPECT_TRUE(kept);
    Frame();  // 4 s
    EXPECT_FALSE(kept);
}

TEST_F(checkpTest, TheWaitsReadTheLatestBallWhenTheyEnd) {
    Visit(1);
    checkp& triggers = *Player().triggers;
    Ref<SceneObject> first = &Ball("First"), second = &Ball("Second");
    triggers.particls = {parts.ballEffects[0]};
    Enter(*first);
    Frames(16);
    triggers.particls = {parts.ballEffects[1]};
    Enter(*second);
    Frames(16);  // 0.5 s after the first hit: its wait hides the second hit's effect
    EXPECT_THAT(ShownBallEffects(), ElementsAre(0));
    Frames(240);  // 4 s after the first hit: its wait destroys the second ball
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    Frames(16);  // the second wait finds its ball gone already
    EXPECT_TRUE(first);
    EXPECT_THAT(ShownBallEffects(), ElementsAre(0));  // the first effect is never hidden
    EXPECT_EQ(parts.run->gscore, 20);
}

TEST_F(checkpTest, ABallWithoutHitEffectsStillScores) {
    Visit(1);
    Player().triggers->particls.clear();
    SceneObject& ball = Ball("Ball");
    Enter(ball);
    EXPECT_EQ(parts.run->gscore, 10);
    EXPECT_FALSE(Player().triggers->currtparticle);
    EXPECT_FALSE(ball.GetComponent<RigidBody>()->isKinematic);
    Frames(300);
    EXPECT_EQ(scene(), "GamePlay");
}

TEST_F(checkpTest, BalloonTriggersShowTheBalloonOfTheirName) {
    Visit(1);
    struct Row {
        const char* name;
        int balloon;  // -1: none
    };
    const Row rows[] = {
        {"c3b3", 2},   // in any order
        {"c1b1", 0},   // the first
        {"c5b5", 4},   // the last
        {"c6b6", -1},  // no sixth balloon
        {"C2B2", -1},  // names are exact
    };
    for (const Row& r : rows) {
        std::vector<bool> before;
        for (SceneObject* b : parts.balloons)
            before.push_back(b->activeSelf());
        Enter(Volume("ballon", r.name));
        for (std::size_t i = 0; i < parts.balloons.size(); ++i) {
            const bool now = parts.balloons[i]->activeSelf();
            EXPECT_EQ(now, before[i] || static_cast<int>(i) == r.balloon) << r.name << " " << i;
        }
    }
    EXPECT_EQ(parts.run->gscore, 0);
}

TEST_F(checkpTest, AFailZoneEndsTheRunAtOnce) {
    Visit(1);
    Enter(Volume("Fail", "Ditch"));
    EXPECT_FALSE(Shown(parts.controls));
    EXPECT_THAT(ResultWrites(), ElementsAre("Earning=0", "Time=0", "GameOver=Crash"));
    Frame();
    EXPECT_EQ(scene(), "Game Over");
}

// ---- Start and the nitro flame -----------------------------------------------------------------

// The controller clears the audio pause too; the car's body is the course triggers' alone.
TEST_F(checkpTest, TheSceneStartsDynamicUnpausedAndAtFullSpeed) {
    Audio::SetPaused(true);
    Time::SetTimeScale(0);
    Visit(1);
    EXPECT_FALSE(Player().body->isKinematic);
    EXPECT_FALSE(Audio::IsPaused());
    Frame();
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(checkpTest, TheNitroFlameBurnsExactlyWhileTheNitroIsHeld) {
    Visit(1);
    ParticleSystem& flame = *parts.flame;
    EXPECT_TRUE(flame.isStopped());
    TouchControls::nos = true;
    Frames(32);
    EXPECT_TRUE(flame.isPlaying());
    EXPECT_GT(flame.particleCount(), 0);
    TouchControls::nos = false;
    Frame();
    EXPECT_TRUE(flame.isStopped());
    EXPECT_EQ(flame.particleCount(), 0);  // cleared, not left to fade
}

}  // namespace
}  // namespace od::test
