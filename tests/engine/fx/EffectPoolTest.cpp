/*
 * Checks that EffectPool keeps a fixed number of puffs and skid marks and works out how each looks
 * from its birth time. Every Emit, Skid and query is given its time by the test, so no clock or
 * frame loop is involved. Each test builds its own pool, fills it, then asks for the live effects
 * at chosen times.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/fx/EffectPool.h"

namespace od::test {
namespace {

using engine::EffectPool;
using engine::PuffKind;

// x doubles as a tag: the tests read position.x back to tell which puff survived. The long default
// life keeps age from removing a puff before the pool's budget does.
EffectPool::Puff Smoke(float x, float life = 100) {
    EffectPool::Puff p;
    p.kind = PuffKind::Smoke;
    p.origin = {x, 0, 0};
    p.color = {0.8f, 0.8f, 0.8f, 0.5f};
    p.life = life;
    return p;
}

TEST(EffectPool, KeepsItsBudgetAndTakesTheOldestSlotWhenFull) {
    auto pool = std::make_unique<EffectPool>();
    constexpr int kOver = 10;
    // Births are 1 ms apart, so the order of age is the order of i. With ten too many, the puffs
    // tagged 0 to 9 are the ones replaced.
    for (int i = 0; i < EffectPool::kPuffs + kOver; ++i)
        pool->Emit(Smoke(static_cast<float>(i)), 0.001 * i);
    for (int i = 0; i < EffectPool::kSkids + kOver; ++i)
        pool->Skid({static_cast<float>(i), 0, 0}, {static_cast<float>(i) + 0.3f, 0, 0}, 1,
                   0.001 * i);
    // Has to be later than the last birth yet well within the lifetimes, so that only the budget
    // limits the counts.
    const double now = 5;
    EXPECT_EQ(pool->livePuffCount(now), EffectPool::kPuffs);
    EXPECT_EQ(pool->liveSkidCount(now), EffectPool::kSkids);
    std::vector<EffectPool::PuffState> puffs;
    pool->LivePuffs(now, puffs);
    ASSERT_EQ(puffs.size(), static_cast<std::size_t>(EffectPool::kPuffs));
    // The first ten went; the rest are there, oldest first. Smoke drifts only upwards here.
    EXPECT_FLOAT_EQ(puffs.front().position.x, kOver);
    EXPECT_FLOAT_EQ(puffs.back().position.x, EffectPool::kPuffs + kOver - 1);
    std::vector<EffectPool::SkidState> skids;
    pool->LiveSkids(now, skids);
    EXPECT_FLOAT_EQ(skids.front().from.x, kOver);
    EXPECT_FLOAT_EQ(skids.back().from.x, EffectPool::kSkids + kOver - 1);
}

TEST(EffectPool, SkidMarksHoldThenFadeOutByTwentySeconds) {
    EffectPool pool;
    pool.Skid({0, 0, 0}, {0, 0, 0.3f}, 0.8f, 100);
    // Times are absolute and the mark is made at 100, so 112 means an age of 12 s. A negative low
    // says that no mark may be listed; the bands leave the exact shape of the fade open.
    struct Case {
        double at;
        float low, high;  // its alpha
    } cases[] = {
        {99.9, -1, -1},  // not made yet: nothing
        {100, 0.8f, 0.8f}, {104, 0.8f, 0.8f}, {108, 0.8f, 0.8f},
        {112, 0.45f, 0.6f}, {115, 0.25f, 0.45f}, {119.5f, 0.001f, 0.1f},
        {120.01, -1, -1},
    };
    std::vector<EffectPool::SkidState> skids;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // The vector is reused between cases, so the call must replace its contents: appending
        // would break the size check below.
        pool.LiveSkids(c.at, skids);
        if (c.low < 0) {
            EXPECT_TRUE(skids.empty());
            continue;
        }
        ASSERT_EQ(skids.size(), 1u);
        EXPECT_GE(skids[0].alpha, c.low - 1e-5f);
        EXPECT_LE(skids[0].alpha, c.high + 1e-5f);
    }
}

TEST(EffectPool, PuffsFollowFromTheirBirthTime) {
    EffectPool pool;
    EffectPool::Puff smoke = Smoke(0, 1);
    smoke.size = 0.4f;
    pool.Emit(smoke, 10);
    EffectPool::Puff spark;
    spark.kind = PuffKind::Spark;
    spark.velocity = {5, 0, 0};
    spark.life = 0.4f;
    pool.Emit(spark, 10);

    std::vector<EffectPool::PuffState> at[3];
    // Samples at ages 0, 0.3 and 0.6 s: the spark with its 0.4 s life is present in the first two,
    // the smoke in all three.
    for (int i = 0; i < 3; ++i)
        pool.LivePuffs(10 + 0.3 * i, at[i]);
    ASSERT_EQ(at[1].size(), 2u);
    // Smoke rises and spreads while it thins; a spark flies on and falls.
    EXPECT_GT(at[1][0].position.y, at[0][0].position.y);
    EXPECT_GT(at[1][0].size, at[0][0].size);
    EXPECT_GT(at[2][0].size, at[1][0].size);
    EXPECT_LT(at[2][0].color.a, at[1][0].color.a);
    // 5 m/s for 0.3 s is 1.5 m, so a spark is not slowed along x. Index 1 is the spark because it
    // was emitted second.
    EXPECT_NEAR(at[1][1].position.x, 1.5f, 1e-4f);
    EXPECT_LT(at[1][1].position.y, 0);
    EXPECT_EQ(at[2].size(), 1u);  // the spark is out after 0.4 s
    // The same time gives the same picture: nothing is stepped.
    std::vector<EffectPool::PuffState> again;
    pool.LivePuffs(10.3, again);
    EXPECT_EQ(again[0].position.y, at[1][0].position.y);
}

TEST(EffectPool, AnOwnersPuffsCanEndAtOnce) {
    EffectPool pool;
    int flame = 0;
    EffectPool::Puff own = Smoke(1);
    // The address of a local is enough to mark ownership. The second puff has no owner set and
    // must outlive the clearing.
    own.owner = &flame;
    pool.Emit(own, 0);
    pool.Emit(Smoke(2), 0);
    pool.ClearOwner(&flame);
    std::vector<EffectPool::PuffState> puffs;
    pool.LivePuffs(1, puffs);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_FLOAT_EQ(puffs[0].position.x, 2);
}

}  // namespace
}  // namespace od::test
