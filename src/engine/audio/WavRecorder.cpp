/*
 * Writes the mix of a run to a WAVE file as simulated time passes. The constructor writes a header
 * with zero sizes, AdvanceTo appends samples, and Close returns to the start to write the real
 * sizes. framesWritten_ is both the position in time and the source of those sizes. A voice
 * command takes effect from the first frame not yet written, so the order of commands and
 * AdvanceTo calls matters.
 */
#include "engine/audio/WavRecorder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace od::engine {

namespace {
constexpr int kBits = 16;
// 12 bytes of RIFF header, 24 of fmt chunk and 8 of data chunk head.
constexpr std::uint32_t kHeaderBytes = 44;

void PutU32(std::ofstream& out, std::uint32_t v) {
    // WAVE numbers are little-endian, so the lowest byte goes first on any machine.
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.write(b, 4);
}
void PutU16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void WriteHeader(std::ofstream& out, std::uint32_t dataBytes) {
    const std::uint16_t blockAlign = SoundOutput::kChannels * kBits / 8;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte head: 36 plus the data.
    PutU32(out, kHeaderBytes - 8 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);  // integer PCM
    PutU16(out, SoundOutput::kChannels);
    PutU32(out, VoiceMixer::kRate);
    // Bytes per second: 44,100 * 4 = 176,400.
    PutU32(out, VoiceMixer::kRate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, kBits);
    out.write("data", 4);
    PutU32(out, dataBytes);
}
}  // namespace

WavRecorder::WavRecorder(const std::string& path) : file_(path, std::ios::binary | std::ios::trunc) {
    if (!file_) {
        // The stream stays in its failed state, which makes AdvanceTo and Close do nothing.
        error_ = "cannot write the sound to " + path;
        return;
    }
    WriteHeader(file_, 0);  // sizes filled in by Close
}

WavRecorder::~WavRecorder() {
    Close();
}

void WavRecorder::AdvanceTo(double seconds) {
    if (closed_ || !file_) return;
    // Counted from the start of the run, so rounding does not add up. Steps of 1/64 s are 689.06
    // frames; 64 of them end at 44,100, where rounding each step alone would give 44,096.
    const auto target = static_cast<std::uint64_t>(std::llround(std::max(0.0, seconds) * VoiceMixer::kRate));
    // Time that stands still or goes back writes nothing.
    if (target <= framesWritten_) return;
    const int frames = static_cast<int>(target - framesWritten_);
    std::vector<float> mix(static_cast<std::size_t>(frames) * kChannels);
    Mix(mix.data(), frames);
    std::vector<char> bytes(mix.size() * 2);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // Scaling by 32767 keeps both ends in range: -1 becomes -32767 and 1 becomes 32767.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(mix[i], -1.0f, 1.0f) * 32767));
        bytes[2 * i] = static_cast<char>(v & 0xFF);
        bytes[2 * i + 1] = static_cast<char>((v >> 8) & 0xFF);
    }
    file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    framesWritten_ = target;
}

void WavRecorder::Close() {
    if (closed_ || !file_) return;
    closed_ = true;
    const auto dataBytes = static_cast<std::uint32_t>(framesWritten_ * kChannels * kBits / 8);
    // The new header has the same length as the first, so it overwrites no samples.
    file_.seekp(0);
    WriteHeader(file_, dataBytes);
    file_.close();
}

}  // namespace od::engine
