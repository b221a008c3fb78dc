/*
 * Checks the mixing of sound voices on clips small enough to add up by hand. Each test starts
 * voices under ids of its choice, pulls frames through the Mix helper and compares the samples.
 * Only mixing moves a voice forward, so what a call returns depends on how many frames the earlier
 * calls took.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backends/desktop/VoiceMixer.h"

namespace od::desktop {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

// One channel keeps the sample arithmetic readable.
VoiceMixer::Samples Clip(std::vector<float> samples) {
    return std::make_shared<const std::vector<float>>(std::move(samples));
}

std::vector<float> Mix(VoiceMixer& m, int frames) {
    // Filled with 99, which no test expects, so a mixer that adds to the buffer or skips silent
    // frames is caught.
    std::vector<float> out(static_cast<std::size_t>(frames) * m.channels(), 99.0f);
    m.Mix(out.data(), frames);
    return out;
}

TEST(VoiceMixer, VoicesAddUpAtTheirVolumesAndTheSumIsClipped) {
    VoiceMixer m(1);
    m.Start(1, Clip({0.5f, 0.5f, 0.5f}), 1, false, false);
    m.Start(2, Clip({0.4f, 0.8f}), 0.5f, false, false);
    m.Start(3, Clip({0.9f, 0.9f, -1.0f}), 1, false, false);
    // Frame one is 0.5 + 0.4 × 0.5 + 0.9 = 1.6, cut to 1. By the third, clip 2 has ended: 0.5 -
    // 1.0 = -0.5.
    EXPECT_THAT(Mix(m, 4), ElementsAre(1.0f, 1.0f, -0.5f, 0.0f));
    EXPECT_EQ(m.voices(), 0u);  // every clip reached its end
}

TEST(VoiceMixer, APausedVoiceIsSilentAndResumesWhereItWas) {
    VoiceMixer m(1);
    m.Start(1, Clip({0.1f, 0.2f, 0.3f}), 1, false, true);  // started held by the global pause
    EXPECT_THAT(Mix(m, 2), ElementsAre(0.0f, 0.0f));
    m.Resume(1);
    EXPECT_THAT(Mix(m, 1), ElementsAre(FloatEq(0.1f)));
    m.Pause(1);
    EXPECT_THAT(Mix(m, 1), ElementsAre(0.0f));
    m.Resume(1);
    EXPECT_THAT(Mix(m, 3), ElementsAre(FloatEq(0.2f), FloatEq(0.3f), 0.0f));
}

TEST(VoiceMixer, ALoopWrapsUntilStoppedAndStartingAnIdAgainRestartsIt) {
    VoiceMixer m(2);
    m.Start(7, Clip({0.1f, -0.1f, 0.2f, -0.2f}), 1, true, false);
    EXPECT_THAT(Mix(m, 3), ElementsAre(FloatEq(0.1f), FloatEq(-0.1f), FloatEq(0.2f), FloatEq(-0.2f),
                                       FloatEq(0.1f), FloatEq(-0.1f)));
    // Reusing id 7 replaces the looping voice, so the count stays at one.
    m.Start(7, Clip({0.3f, 0.3f}), 1, false, false);
    EXPECT_EQ(m.voices(), 1u);
    m.Stop(7);
    EXPECT_THAT(Mix(m, 1), ElementsAre(0.0f, 0.0f));
}

TEST(VoiceMixer, AClipWithNoSamplesNeverBecomesAVoice) {
    VoiceMixer m(1);
    m.Start(1, nullptr, 1, true, false);
    m.Start(2, Clip({}), 1, true, false);
    EXPECT_EQ(m.voices(), 0u);
}

}  // namespace
}  // namespace od::desktop
