#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Quaternion.h"
#include "platform/Vector3.h"

namespace od {

// The player car's pose at one physics step of a level run.
struct GhostPose {
    Vector3 position;
    Quaternion rotation;
};

// A recorded level run: the car's pose at every physics step from the start of the clock, with
// the level, the vehicle (garage number) and the whole seconds it took. Kept as bytes with a
// checksum, so a recording damaged on disk is told from a sound one.
struct GhostRun {
    int level = 0;
    int best = 0;     // s, the run's time
    int vehicle = 0;  // 1..6
    std::vector<GhostPose> poses;

    // Longest recording kept: 20 minutes of steps at 60 Hz.
    static constexpr std::size_t kMaxPoses = 20 * 60 * 60;

    std::vector<std::uint8_t> Encode() const;
    // The run, or none with `why` saying what is wrong with the bytes.
    static std::optional<GhostRun> Decode(const std::vector<std::uint8_t>& bytes, std::string& why);

    // The recording's name among the stored recordings.
    static std::string NameFor(int level) { return "ghost-level-" + std::to_string(level); }
};

}  // namespace od
