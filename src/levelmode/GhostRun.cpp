/*
 * Converts a recorded run to and from bytes: a header of six 32-bit words, seven floats for each
 * pose, then a checksum over everything before it. Encode and Decode must agree on field order and
 * widths, so a layout change has to be made in both and needs a new `kVersion`, or older
 * recordings would be misread. Decode returns either a whole run or nothing, with the reason in
 * `why`.
 */
#include "levelmode/GhostRun.h"

#include <cmath>
#include <cstring>

namespace od {

namespace {

constexpr std::uint32_t kMagic = 0x4f44474eu;  // "ODGN"
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeader = 6 * 4;   // magic, version, level, best, vehicle, count
constexpr std::size_t kPose = 7 * 4;     // position, rotation
constexpr std::size_t kChecksum = 8;

// FNV-1a, 64 bits: enough to tell a torn or bit-flipped file from a sound one.
std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// Little-endian, whatever the machine, so a recording moves between machines.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutFloat(std::vector<std::uint8_t>& out, float f) {
    std::uint32_t v = 0;
    // Copies the bit pattern, so GetFloat restores exactly the same value; a numeric conversion
    // would lose the fraction.
    std::memcpy(&v, &f, sizeof v);
    Put32(out, v);
}
std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
float GetFloat(const std::uint8_t* p) {
    const std::uint32_t v = Get32(p);
    float f = 0;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

}  // namespace

std::vector<std::uint8_t> GhostRun::Encode() const {
    std::vector<std::uint8_t> out;
    out.reserve(kHeader + poses.size() * kPose + kChecksum);
    for (std::uint32_t v : {kMagic, kVersion, static_cast<std::uint32_t>(level),
                            static_cast<std::uint32_t>(best), static_cast<std::uint32_t>(vehicle),
                            static_cast<std::uint32_t>(poses.size())})
        Put32(out, v);
    for (const GhostPose& p : poses) {
        for (float f : {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y,
                        p.rotation.z, p.rotation.w})
            PutFloat(out, f);
    }
    const std::uint64_t sum = Checksum(out.data(), out.size());
    Put32(out, static_cast<std::uint32_t>(sum));
    Put32(out, static_cast<std::uint32_t>(sum >> 32));
    return out;
}

std::optional<GhostRun> GhostRun::Decode(const std::vector<std::uint8_t>& bytes, std::string& why) {
    // At least 24 + 8 = 32 bytes are needed; with fewer, the reads below would leave the buffer
    // and `body` could wrap around.
    if (bytes.size() < kHeader + kChecksum) {
        why = "too short";
        return std::nullopt;
    }
    const std::uint8_t* d = bytes.data();
    const std::size_t body = bytes.size() - kChecksum;
    const std::uint64_t stored =
        static_cast<std::uint64_t>(Get32(d + body)) | static_cast<std::uint64_t>(Get32(d + body + 4)) << 32;
    // Magic and version are tested before the checksum, so a foreign file or another version is
    // reported as that, not as damage.
    if (Get32(d) != kMagic) {
        why = "not a ghost recording";
        return std::nullopt;
    }
    if (Get32(d + 4) != kVersion) {
        why = "of an unknown version";
        return std::nullopt;
    }
    if (Checksum(d, body) != stored) {
        why = "checksum does not match";
        return std::nullopt;
    }
    const std::uint32_t count = Get32(d + 20);
    // Bounding `count` first keeps a huge stored value out of the resize below. Two poses need a
    // body of 24 + 2 × 28 = 80 bytes exactly.
    if (count == 0 || count > kMaxPoses || body != kHeader + count * kPose) {
        why = "wrong length";
        return std::nullopt;
    }
    GhostRun run;
    // These three are not range-checked here; GhostCar::LoadGhost compares them with its level,
    // cars and stored best.
    run.level = static_cast<int>(Get32(d + 8));
    run.best = static_cast<int>(Get32(d + 12));
    run.vehicle = static_cast<int>(Get32(d + 16));
    run.poses.resize(count);
    const std::uint8_t* p = d + kHeader;
    for (GhostPose& pose : run.poses) {
        float f[7];
        for (int i = 0; i < 7; ++i, p += 4) {
            f[i] = GetFloat(p);
            // A matching checksum only shows the bytes are as written; a NaN or infinity that was
            // recorded would still pass it.
            if (!std::isfinite(f[i])) {
                why = "holds a pose that is not a number";
                return std::nullopt;
            }
        }
        pose.position = {f[0], f[1], f[2]};
        pose.rotation = {f[3], f[4], f[5], f[6]};
    }
    return run;
}

}  // namespace od
