/*
 * Loads a WAVE file into interleaved floats in two passes. The first decodes each frame and maps
 * its channels to the output's, still at the file's rate; the second interpolates to the wanted
 * rate and is skipped when the rates agree. Failures before decoding return nullptr with `error`
 * set.
 */
#include "engine/audio/ClipSamples.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/WavInfo.h"

namespace od::engine {

namespace {
// One sample of `bits` little-endian bits at `p`, as -1..1.
float Decode(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        float f = 0;
        // Copied bytewise because `p` need not be aligned for a float.
        std::memcpy(&f, p, sizeof f);
        return f;
    }
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            // The cast to 16 bits restores the sign: bytes 00 80 become -32768, thus -1.
            return static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0f;
        case 24: {
            // The three bytes go to the top of the word and the shift back down extends the sign:
            // FF FF FF becomes -1, not 16777215.
            const std::int32_t v = (p[0] << 8 | p[1] << 16 | p[2] << 24) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: {
            const std::int32_t v = static_cast<std::int32_t>(
                std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                std::uint32_t(p[3]) << 24);
            return static_cast<float>(v) / 2147483648.0f;
        }
    }
}
}  // namespace

VoiceMixer::Samples LoadClipSamples(const std::string& path, int channels, int rate,
                                    std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    std::optional<WavInfo> wav = ReadWavInfo(in, error);  // leaves the stream at the samples
    if (!wav) return nullptr;
    // Extensible files are taken as integer PCM, their usual content.
    const bool isFloat = wav->format == 3;
    const int bits = wav->bitsPerSample;
    // Decode relies on this check, since its default case takes any other size as 32 bits.
    if (!(bits == 8 || bits == 16 || bits == 24 || bits == 32) || (isFloat && bits != 32)) {
        error = "unsupported sample size of " + std::to_string(bits) + " bits";
        return nullptr;
    }
    const int bytes = bits / 8;
    const std::size_t frameBytes = static_cast<std::size_t>(bytes) * wav->channels;
    std::vector<unsigned char> raw(static_cast<std::size_t>(wav->dataBytes));
    in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
    // Counts whole frames actually read, so a file cut short still loads: 10 bytes of 16-bit
    // stereo make 2 frames.
    const std::size_t frames = static_cast<std::size_t>(in.gcount()) / frameBytes;

    // The file's frames in the output's channels, at the file's rate.
    std::vector<float> source(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        const unsigned char* frame = raw.data() + f * frameBytes;
        for (int c = 0; c < channels; ++c) {
            // Output channels beyond the file's repeat its last one, so mono reaches both sides.
            const int from = std::min(c, wav->channels - 1);
            source[f * channels + c] = Decode(frame + from * bytes, bits, isFloat);
        }
    }
    if (wav->sampleRate == rate) return std::make_shared<const std::vector<float>>(std::move(source));

    // File frames per output frame: 22050 to 44100 gives 0.5, so 100 frames become 200.
    const double ratio = static_cast<double>(wav->sampleRate) / rate;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / ratio);
    auto out = std::make_shared<std::vector<float>>(outFrames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < outFrames; ++f) {
        // At ratio 0.5, output frame 3 lies at 1.5, halfway between file frames 1 and 2.
        const double at = static_cast<double>(f) * ratio;
        const auto i = static_cast<std::size_t>(at);
        const float t = static_cast<float>(at - static_cast<double>(i));
        // The last frame has no successor, so it is blended with itself.
        const std::size_t j = std::min(i + 1, frames - 1);
        for (int c = 0; c < channels; ++c)
            (*out)[f * channels + c] =
                source[i * channels + c] * (1 - t) + source[j * channels + c] * t;
    }
    return out;
}

}  // namespace od::engine
