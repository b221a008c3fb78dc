/*
 * Finds the format and length of a WAVE file without reading its samples. After the 12-byte RIFF
 * header it walks from chunk to chunk, skipping unknown ones, until the data chunk gives the
 * length. The fmt chunk must come first, since its frame size turns bytes into frames. Any failure
 * fills `error` and returns nothing.
 */
#include "engine/audio/WavInfo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace od::engine {

namespace {

std::uint32_t U32(const unsigned char* p) {
    // Built byte by byte, lowest first, so the result does not depend on the machine's byte order.
    // The casts keep the top byte from being shifted into an int's sign bit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool ReadExact(std::istream& in, unsigned char* out, std::size_t n) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    // A short read counts as a failure, even if some bytes came.
    return static_cast<std::size_t>(in.gcount()) == n;
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(std::istream& in, std::string& error) {
    in.seekg(0, std::ios::end);
    // The file size is needed below to bound the chunks, so the stream must be seekable.
    const std::streamoff fileSize = in.tellg();
    in.seekg(0, std::ios::beg);
    if (!in || fileSize < 12) {
        error = "too short for a WAVE file";
        return std::nullopt;
    }
    std::array<unsigned char, 12> riff{};
    // Bytes 4 to 7 hold the RIFF size, which is not checked; the real file size is used instead.
    if (!ReadExact(in, riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    int blockAlign = 0;
    for (;;) {
        std::array<unsigned char, 8> head{};
        // Running out of chunk headers is the normal way to learn that a chunk is absent.
        if (!ReadExact(in, head.data(), head.size())) {
            error = haveFormat ? "no data chunk" : "no fmt chunk";
            return std::nullopt;
        }
        const std::uint32_t size = U32(head.data() + 4);
        const std::streamoff bodyStart = in.tellg();
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> fmt{};
            // Only the first 16 bytes are needed; the seek to the next chunk passes over any
            // extension.
            if (size < fmt.size() || !ReadExact(in, fmt.data(), fmt.size())) {
                error = "fmt chunk too short";
                return std::nullopt;
            }
            info.format = U16(fmt.data());
            info.channels = U16(fmt.data() + 2);
            info.sampleRate = static_cast<int>(U32(fmt.data() + 4));
            blockAlign = U16(fmt.data() + 12);
            info.bitsPerSample = U16(fmt.data() + 14);
            if (info.format != 1 && info.format != 3 && info.format != 0xFFFE) {
                error = "unsupported sample format " + std::to_string(info.format);
                return std::nullopt;
            }
            // Keeps the two divisions for the length valid. A rate too large for int has turned
            // negative in the cast and is refused here as well.
            if (info.channels <= 0 || info.sampleRate <= 0 || blockAlign <= 0) {
                error = "fmt chunk with zero channels, rate or frame size";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before the fmt chunk";
                return std::nullopt;
            }
            const auto present = static_cast<std::uint64_t>(fileSize - bodyStart);
            // A size field of 0xFFFFFFFF with 1000 bytes left in the file gives 1000.
            info.dataBytes = std::min<std::uint64_t>(size, present);
            // A partial last frame is not counted: 88,202 bytes at 4 per frame are 22,050 frames,
            // 0.5 s at 44,100 Hz.
            const std::uint64_t frames = info.dataBytes / static_cast<std::uint64_t>(blockAlign);
            info.length = static_cast<double>(frames) / info.sampleRate;
            return info;
        }
        // Chunks are padded to an even size.
        const std::streamoff next = bodyStart + static_cast<std::streamoff>(size) + (size & 1);
        if (next > fileSize) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        in.clear();
        // Counted from bodyStart, so it does not matter how much of the chunk was read. A chunk of
        // size 5 moves on by 6.
        in.seekg(next, std::ios::beg);
    }
}

}  // namespace od::engine
