#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/fx/EffectPool.h"
#include "engine/fx/Register.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// A flame with two child systems (one on a grandchild); 10 particles a second living 1 s.
// Frames are 1/64 s, so 32 frames are exactly 0.5 s and emit exactly 5 particles.
class Particles : public EngineFixture {
protected:
    Particles() {
        static const bool once = (engine::RegisterFxComponents(Registry::Global()), true);
        (void)once;
        Scene("S", [this](SceneSketch& s) {
            SceneObject& root = s.Object("Flame");
            flame = &Make(s, root);
            SceneObject& child = s.Object("Sparks", &root);
            sparks = &Make(s, child);
            smoke = &Make(s, s.Object("Smoke", &child));
        });
        Load("S");
    }
    static ParticleSystem& Make(SceneSketch& s, SceneObject& o) {
        ParticleSystem& p = s.Add<ParticleSystem>(o);
        p.playOnAwake = false;
        return p;
    }

    ParticleSystem* flame = nullptr;
    ParticleSystem* sparks = nullptr;
    ParticleSystem* smoke = nullptr;
};

TEST_F(Particles, EmissionFollowsRateAndLifetimeInGameTime) {
    flame->Play(false);
    Frames(32);
    EXPECT_EQ(flame->particleCount(), 5);
    EXPECT_FLOAT_EQ(flame->time(), 0.5f);
    Frames(96);  // 2 s in: births and deaths balance at rate × lifetime
    EXPECT_EQ(flame->particleCount(), 10);
    EXPECT_EQ(sparks->particleCount(), 0);  // not played: children only with withChildren
}

TEST_F(Particles, TimeScaleZeroFreezesCountAndClock) {
    flame->Play();
    Frames(32);
    Time::SetTimeScale(0);
    Frame();  // the scale takes effect from the next frame: this one still runs
    const int count = flame->particleCount();
    const float time = flame->time();
    Frames(100);
    EXPECT_EQ(flame->particleCount(), count);
    EXPECT_FLOAT_EQ(flame->time(), time);
    Time::SetTimeScale(1);
    Frames(2);
    EXPECT_GT(flame->time(), time);
}

TEST_F(Particles, PlayAndStopWithChildrenCoverTheWholeSubtree) {
    flame->Play();
    EXPECT_TRUE(flame->isPlaying());
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(smoke->isPlaying());
    Frames(32);
    flame->Stop(true, true);  // stop and clear
    EXPECT_TRUE(flame->isStopped());
    EXPECT_TRUE(smoke->isStopped());
    EXPECT_EQ(flame->particleCount() + sparks->particleCount() + smoke->particleCount(), 0);

    sparks->Play();  // from the middle: itself and below only
    EXPECT_FALSE(flame->isPlaying());
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(smoke->isPlaying());
}

TEST_F(Particles, StopWithoutClearLetsLiveParticlesFadeOverTheirLifetime) {
    flame->Play(false);
    Frames(32);
    flame->Stop(false);
    EXPECT_FALSE(flame->isPlaying());
    EXPECT_EQ(flame->particleCount(), 5);
    // Born in frames 7, 13, 20, 26 and 32, each lives 64 frames.
    Frames(48);
    EXPECT_EQ(flame->particleCount(), 3);
    Frames(16);
    EXPECT_EQ(flame->particleCount(), 0);
}

TEST_F(Particles, PlayLeavesAPlayingSystemResumesAPausedOneAndRestartsAStoppedOne) {
    flame->Play(false);
    Frames(32);
    flame->Play(false);  // playing: nothing changes
    EXPECT_FLOAT_EQ(flame->time(), 0.5f);

    flame->Pause(false);
    Frames(16);
    EXPECT_FLOAT_EQ(flame->time(), 0.5f);  // paused: frozen
    flame->Play(false);
    Frames(16);
    EXPECT_FLOAT_EQ(flame->time(), 0.75f);  // resumed where it was

    flame->Stop(false);
    flame->Play(false);
    EXPECT_FLOAT_EQ(flame->time(), 0.0f);  // restarted from 0
}

TEST_F(Particles, AOneTimeEffectStopsAfterItsDurationOnceItsParticlesHaveFaded) {
    flame->looping = false;
    flame->duration = 0.5f;
    flame->Play(false);
    Frames(32);
    EXPECT_EQ(flame->particleCount(), 5);
    // Born in frames 7, 13, 20, 26 and 32, each lives 64 frames; no births after frame 32.
    Frames(48);
    EXPECT_TRUE(flame->isPlaying());
    EXPECT_EQ(flame->particleCount(), 3);
    Frames(16);
    EXPECT_EQ(flame->particleCount(), 0);
    EXPECT_TRUE(flame->isStopped());
}

TEST_F(Particles, PlayOnAwakeStartsTheSystemWhenItIsShown) {
    flame->playOnAwake = true;
    flame->gameObject().SetActive(false);
    flame->gameObject().SetActive(true);
    EXPECT_TRUE(flame->isPlaying());
    EXPECT_FALSE(sparks->isPlaying());
}

// The effect pool's flames a system shows now.
int FlamesShown() {
    std::vector<engine::EffectPool::PuffState> puffs;
    engine::EffectPool::Global().LivePuffs(Time::time(), puffs);
    return static_cast<int>(std::count_if(puffs.begin(), puffs.end(), [](const auto& p) {
        return p.kind == engine::PuffKind::Flame;
    }));
}

TEST_F(Particles, AFlameShowsOnlyWhileItsSystemBurns) {
    flame->look = ParticleLook::Flame;
    sparks->look = ParticleLook::Flame;
    flame->Play(false);
    Frames(32);
    EXPECT_EQ(FlamesShown(), 5);  // one for every particle; the children are not playing
    flame->Stop(false, false);
    Frames(16);
    EXPECT_EQ(FlamesShown(), 5);  // a plain stop lets them burn out
    flame->Stop(true, true);
    EXPECT_EQ(FlamesShown(), 0);  // stopped and cleared: gone at once
    flame->Play(true);
    Frames(32);
    EXPECT_EQ(FlamesShown(), 10);  // both flames; the smoke below shows nothing
    flame->gameObject().SetActive(false);
    EXPECT_EQ(FlamesShown(), 0);  // a hidden effect leaves no fire behind
}

TEST_F(Particles, ANewSceneStartsWithoutTheLastOnesEffects) {
    flame->look = ParticleLook::Flame;
    flame->Play(false);
    Frames(32);
    engine::EffectPool::Global().Skid({0, 0, 0}, {0, 0, 1}, 1, Time::time());
    ASSERT_GT(FlamesShown(), 0);
    Load("S");
    Frames(1);
    EXPECT_EQ(FlamesShown(), 0);
    EXPECT_EQ(engine::EffectPool::Global().liveSkidCount(Time::time()), 0);
}

}  // namespace
}  // namespace od::test
