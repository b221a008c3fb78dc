#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace od::engine {

// What the header of a RIFF/WAVE file says about its sound.
struct WavInfo {
    int format = 0;  // 1 = integer PCM, 3 = float, 0xFFFE = extensible
    int channels = 0;
    int sampleRate = 0;  // frames per second
    int bitsPerSample = 0;
    std::uint64_t dataBytes = 0;
    double length = 0;  // s
};

// Reads the chunks up to the sample data. A data size larger than the file (as streaming
// writers leave it) counts only the bytes present. Returns nothing, with a reason in `error`,
// for anything that is not a readable WAVE header.
std::optional<WavInfo> ReadWavInfo(std::istream& in, std::string& error);

}  // namespace od::engine
