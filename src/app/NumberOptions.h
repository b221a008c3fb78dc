#pragma once

#include <CLI/CLI.hpp>

namespace od {

// Every numeric option of the command line goes through this check before it is converted:
// finite, within [lo, hi], and whole when `whole` is set. A NaN would pass any comparison and a
// huge count would read as "no limit", so both are refused here, before anything runs.
CLI::Validator NumberIn(double lo, double hi, bool whole);

// The ranges, so messages and tests agree with the options.
namespace limits {
inline constexpr double kMaxFrames = 1e12;  // about 500 years at 60 frames a second
inline constexpr double kMaxSeconds = 1e9;  // simulated seconds, about 30 years
inline constexpr double kMinDt = 1e-4;      // s
inline constexpr double kMaxDt = 1.0;       // s
inline constexpr double kMaxSeed = 4294967295.0;
inline constexpr int kLevels = 10;
inline constexpr int kVehicles = 6;
}  // namespace limits

}  // namespace od
