#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace od::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

// One channel keeps the sample arithmetic readable.
VoiceMixer::Samples Clip(std::vector<float> samples) {
    return std::make_shared<const std::vector<float>>(std::move(samples));
}

std::vector<float> Mix(VoiceMixer& m, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * m.channels(), 99.0f);
    m.Mix(out.data(), frames);
    return out;
}

TEST(VoiceMixer, VoicesAddUpAtTheirVolumes) {
    VoiceMixer m(1);
    m.Start(1, Clip({0.2f, 0.2f, 0.2f}), 1, false, false);
    m.Start(2, Clip({0.4f, 0.6f}), 0.5f, false, false);
    EXPECT_THAT(Mix(m, 4), ElementsAre(FloatEq(0.4f), FloatEq(0.5f), FloatEq(0.2f), 0.0f));
    EXPECT_EQ(m.voices(), 0u);  // every clip reached its end
}

// Loud sums are held under full scale by the limiter, which lets go again once they pass.
TEST(VoiceMixer, TheLimiterKeepsEverySumBelowFullScale) {
    VoiceMixer m(1);
    std::vector<float> loud(2000, 0.9f), quiet(20000, 0.1f);
    m.Start(1, Clip(loud), 1, false, false);
    m.Start(2, Clip(loud), 1, false, false);
    m.Start(3, Clip(quiet), 1, false, false);
    const std::vector<float> out = Mix(m, 20000);
    for (float v : out)
        EXPECT_LE(v, 0.9f);
    EXPECT_NEAR(out[1000], 0.89f, 0.01f);
    EXPECT_NEAR(out.back(), 0.1f, 1e-4f);
}

// The stored volumes: the master over both buses, each bus over its own voices.
TEST(VoiceMixer, BusesScaleTheirVoicesUnderTheMaster) {
    VoiceMixer m(1);
    m.SetBuses(0.5f, 0.4f, 1);
    m.Start(1, Clip({0.5f}), 1, false, false, VoiceMixer::Bus::Music);
    m.Start(2, Clip({0, 0.5f}), 1, false, false, VoiceMixer::Bus::Effects);
    EXPECT_THAT(Mix(m, 2), ElementsAre(FloatEq(0.1f), FloatEq(0.25f)));
}

// Under a full-screen ad: silence, and every voice goes on from where it stood afterwards.
TEST(VoiceMixer, SuspendedItIsSilentAndNothingMovesOn) {
    VoiceMixer m(1);
    m.Start(1, Clip({0.1f, 0.2f, 0.3f}), 1, false, false);
    m.SetSuspended(true);
    EXPECT_THAT(Mix(m, 2), ElementsAre(0.0f, 0.0f));
    m.SetSuspended(false);
    EXPECT_THAT(Mix(m, 3), ElementsAre(FloatEq(0.1f), FloatEq(0.2f), FloatEq(0.3f)));
}

// A new level is reached over one buffer, so changes never click; a side fades the other out.
TEST(VoiceMixer, LevelsGlideOverABufferAndPanFadesTheOtherSide) {
    VoiceMixer m(2);
    m.Start(1, Clip(std::vector<float>(40, 0.5f)), 1, true, false);
    m.SetLevel(1, 0.5f, 1);
    const std::vector<float> glide = Mix(m, 4);
    // Volume from 1 to 0.5 and side from the middle to the right, together: left, right.
    EXPECT_THAT(glide, ElementsAre(FloatEq(0.5f), FloatEq(0.5f), FloatEq(0.328125f),
                                   FloatEq(0.4375f), FloatEq(0.1875f), FloatEq(0.375f),
                                   FloatEq(0.078125f), FloatEq(0.3125f)));
    EXPECT_THAT(Mix(m, 1), ElementsAre(0.0f, FloatEq(0.25f)));
}

// An engine's note: the same settings give the same samples, and its pitch follows the revs
// (counted as rising zero crossings of the firing note).
TEST(VoiceMixer, AnEngineNoteRepeatsExactlyAndRisesWithTheRevs) {
    auto record = [](float rpm) {
        VoiceMixer m(1);
        m.StartEngine(1, {4, 0}, 7, 1, false);
        m.SetEngine(1, rpm, 0);
        return Mix(m, VoiceMixer::kRate);  // one second
    };
    EXPECT_EQ(record(3000), record(3000));
    auto crossings = [](const std::vector<float>& s) {
        int n = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            n += s[i - 1] < 0 && s[i] >= 0;
        return n;
    };
    // A smooth four-cylinder: 3000 rev/min fires 100 times a second, 6000 twice as often.
    EXPECT_NEAR(crossings(record(3000)), 100, 3);
    EXPECT_NEAR(crossings(record(6000)), 200, 5);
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
}  // namespace od::engine
