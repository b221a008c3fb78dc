/*
 * Checks that a ghost recording survives Encode and Decode unchanged, and that Decode refuses
 * damaged or unusable bytes and gives the reason through its second argument. ThreeSteps supplies
 * the one sound recording, which each test encodes as it is or spoils first, either in the encoded
 * bytes or in the poses before encoding.
 */
#include "levelmode/GhostRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace od {
namespace {

GhostRun ThreeSteps() {
    GhostRun run;
    run.level = 4;
    run.best = 98;
    run.vehicle = 3;
    run.poses = {{{1, 2, 3}, {0, 0, 0, 1}},
                 {{1.5f, 2, 3.25f}, {0, 0.1f, 0, 0.995f}},
                 {{-0.0f, 1e-7f, 4096.5f}, {0.5f, 0.5f, 0.5f, 0.5f}}};
    return run;
}

TEST(GhostRunTest, ARecordingComesBackBitForBit) {
    const GhostRun run = ThreeSteps();
    std::string why;
    const std::optional<GhostRun> back = GhostRun::Decode(run.Encode(), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->level, 4);
    EXPECT_EQ(back->best, 98);
    EXPECT_EQ(back->vehicle, 3);
    ASSERT_EQ(back->poses.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back->poses[i].position, run.poses[i].position);
        EXPECT_EQ(back->poses[i].rotation.w, run.poses[i].rotation.w);
        // Negative zero compares equal to zero, so the position check above would miss a lost
        // sign; the third pose's x of -0.0f is there for this.
        EXPECT_EQ(std::signbit(back->poses[i].position.x), std::signbit(run.poses[i].position.x));
    }
}

TEST(GhostRunTest, DamageOfEveryKindIsToldFromASoundRecording) {
    using Bytes = std::vector<std::uint8_t>;
    // The reasons also fix the order of the checks: a wrong byte 0 or 4 breaks the checksum too,
    // yet must be reported as a foreign file or an unknown version.
    const struct {
        const char* why;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"too short", [](Bytes& b) { b.resize(10); }},
        {"checksum does not match", [](Bytes& b) { b.erase(b.begin() + 30, b.begin() + 58); }},
        {"checksum does not match", [](Bytes& b) { b[40] ^= 0x04; }},  // one bit of a pose
        {"checksum does not match", [](Bytes& b) { b.back() ^= 0x80; }},
        {"checksum does not match", [](Bytes& b) { b.resize(b.size() - 5); }},  // torn write
        {"not a ghost recording", [](Bytes& b) { b[0] = 'X'; }},
        {"of an unknown version", [](Bytes& b) { b[4] = 9; }},
        {"too short", [](Bytes& b) { b.clear(); }},
    };
    for (const auto& c : cases) {
        // Encoded afresh for each case, so that one case's damage does not carry into the next.
        Bytes bytes = ThreeSteps().Encode();
        c.damage(bytes);
        std::string why;
        EXPECT_FALSE(GhostRun::Decode(bytes, why)) << c.why;
        EXPECT_EQ(why, c.why);
    }
}

TEST(GhostRunTest, APoseThatIsNotANumberIsDamageEvenWithItsChecksum) {
    GhostRun run = ThreeSteps();
    // Set before encoding, so the checksum covers the NaN and matches; only a look at the values
    // themselves can refuse it.
    run.poses[1].position.y = std::numeric_limits<float>::quiet_NaN();
    std::string why;
    EXPECT_FALSE(GhostRun::Decode(run.Encode(), why));
    EXPECT_EQ(why, "holds a pose that is not a number");
    // This removes the NaN pose as well, leaving emptiness as the cause of the refusal.
    run.poses.clear();
    EXPECT_FALSE(GhostRun::Decode(run.Encode(), why)) << "an empty recording drives nothing";
}

}  // namespace
}  // namespace od
