/*
 * Builds small WAVE files in memory to check which length ReadWavInfo derives and which error it
 * reports, then loads real clips through ClipLibrary and LoadClipSamples. The string helpers nest:
 * U16 and U32 encode numbers, Chunk and Fmt put them into chunks, and Riff wraps the chunks into a
 * whole file. The last two tests read assets below OD_SOURCE_DIR, so they depend on the number,
 * format and length of the clips there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ClipSamples.h"
#include "engine/audio/WavInfo.h"

namespace od::engine {
namespace {

// Little-endian building blocks of a WAVE file.
std::string U32(std::uint32_t v) {
    // Shifts bind tighter than &, so each term moves a byte down and then masks it. 22050 is
    // 0x5622 and becomes the bytes 22 56 00 00.
    return {char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24 & 0xff)};
}
std::string U16(std::uint16_t v) {
    return {char(v & 0xff), char(v >> 8 & 0xff)};
}
// The declared size is separate from the body so that a case can make the two disagree. No pad
// byte is added after an odd body; the caller appends it.
std::string Chunk(const std::string& id, const std::string& body, std::uint32_t size) {
    return id + U32(size) + body;
}
std::string Chunk(const std::string& id, const std::string& body) {
    return Chunk(id, body, static_cast<std::uint32_t>(body.size()));
}
// PCM format chunk: `channels` × 16 bit at `rate`.
std::string Fmt(int channels, int rate, int format = 1) {
    // Bytes per frame: stereo gives 4, so 22050 Hz declares 88200 bytes per second.
    const int block = channels * 2;
    return Chunk("fmt ", U16(std::uint16_t(format)) + U16(std::uint16_t(channels)) +
                             U32(std::uint32_t(rate)) + U32(std::uint32_t(rate * block)) +
                             U16(std::uint16_t(block)) + U16(16));
}
std::string Riff(const std::string& chunks) {
    // The RIFF size leaves out its own 8-byte header but counts the 4 bytes of "WAVE".
    return "RIFF" + U32(4 + chunks.size()) + "WAVE" + chunks;
}

TEST(WavInfo, LengthComesFromTheDataChunkAndTheFrameSize) {
    struct Case {
        const char* what;
        std::string file;
        double length;  // s; < 0: refused
        // A fragment that must occur somewhere in the message, not the whole text; unused when the
        // file is accepted.
        const char* error;
    };
    // 44100 bytes in all. Read as stereo, with 4-byte frames, they make 11025 frames, hence the
    // 0.5 s below.
    const std::string second(2 * 22050, '\0');  // 1 s mono 16-bit at 22050 Hz
    const Case cases[] = {
        {"mono 1 s", Riff(Fmt(1, 22050) + Chunk("data", second)), 1.0, ""},
        {"stereo halves it", Riff(Fmt(2, 22050) + Chunk("data", second)), 0.5, ""},
        {"odd chunk padded before data",
         Riff(Fmt(1, 22050) + Chunk("LIST", "abc") + '\0' + Chunk("data", second)), 1.0, ""},
        {"streaming size counts the bytes present",
         Riff(Fmt(1, 22050) + Chunk("data", second, 0xffffffffu)), 1.0, ""},
        {"not RIFF", "RIFX" + U32(4) + "WAVE", -1, "not a RIFF/WAVE file"},
        {"too short", "RIFF", -1, "too short"},
        {"data before fmt", Riff(Chunk("data", second) + Fmt(1, 22050)), -1,
         "data chunk before the fmt chunk"},
        {"no data", Riff(Fmt(1, 22050)), -1, "no data chunk"},
        {"compressed", Riff(Fmt(1, 22050, 2) + Chunk("data", second)), -1,
         "unsupported sample format 2"},
        {"zero rate", Riff(Fmt(1, 0) + Chunk("data", second)), -1, "zero channels, rate"},
        {"chunk past the end", Riff(Fmt(1, 22050) + Chunk("LIST", "ab", 1000)), -1, "past the end"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.file);
        std::string error;
        const auto info = ReadWavInfo(in, error);
        if (c.length < 0) {
            EXPECT_FALSE(info) << c.what;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        } else {
            ASSERT_TRUE(info) << c.what << ": " << error;
            EXPECT_DOUBLE_EQ(info->length, c.length) << c.what;
        }
    }
}

TEST(ClipLibrary, TheGamesClipsAreShortMonoSixteenBitSounds) {
    ClipLibrary library;
    // The 15 effects and 2 music loops named below; a clip added to the folder changes this count.
    ASSERT_EQ(library.LoadFolder(OD_SOURCE_DIR "/assets/clips"), 17);
    for (const char* name :
         {"click", "tick", "checkpoint", "complete", "crash", "coin", "nitro", "impact-light",
          "impact-hard", "squeal", "scrape", "nitro-burn", "traffic", "pad-boost", "finish"}) {
        const ClipLibrary::Entry* e = library.Find(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->clip.name, name);
        EXPECT_EQ(e->wav.channels, 1) << name;
        EXPECT_EQ(e->wav.bitsPerSample, 16) << name;
        EXPECT_EQ(e->wav.sampleRate, 22050) << name;
        EXPECT_GE(e->clip.length, 0.1f) << name;
        EXPECT_LE(e->clip.length, 1.0f) << name;
    }
    // The music loops: 16 bars for driving, 8 for the menus.
    for (const char* name : {"drive-music", "menu-music"}) {
        const ClipLibrary::Entry* e = library.Find(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_GE(e->clip.length, 15.0f) << name;
        EXPECT_LE(e->clip.length, 35.0f) << name;
    }
    // Find takes clip names, not paths, even where the path would lead to an existing clip.
    EXPECT_EQ(library.Find("../clips/click"), nullptr);
}

// Played, a clip becomes the mixer's stereo at 44.1 kHz: twice the frames of 22.05 kHz, each
// on both sides.
TEST(ClipSamples, AMonoClipIsSpreadToBothSidesAtTheMixersRate) {
    std::string error;
    const auto samples =
        LoadClipSamples(OD_SOURCE_DIR "/assets/clips/click.wav", 2, VoiceMixer::kRate, error);
    ASSERT_TRUE(samples) << error;
    // The size counts both channels, so half of it is the frame count: 0.15 s at 44100 Hz is 6615
    // frames, give or take 2 for resampling.
    EXPECT_NEAR(samples->size() / 2.0, 0.15 * VoiceMixer::kRate, 2);
    float loudest = 0;
    for (std::size_t i = 0; i + 1 < samples->size(); i += 2) {
        EXPECT_EQ((*samples)[i], (*samples)[i + 1]);
        loudest = std::max(loudest, std::fabs((*samples)[i]));
    }
    EXPECT_NEAR(loudest, 0.25f, 0.02f);  // a click peaks about -12 dBFS
    // A JSON file is no WAVE file: the result must be empty and the error filled in.
    EXPECT_FALSE(LoadClipSamples(OD_SOURCE_DIR "/assets/scenes/build.json", 2, 44100, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace od::engine
