#pragma once

#include <string>

#include "engine/audio/VoiceMixer.h"

namespace od::engine {

// A WAVE file's sound in the mixer's layout: `channels` interleaved (mono is spread to both
// sides, extra channels are dropped) at `rate` frames per second (resampled linearly). Integer
// PCM of 8, 16, 24 or 32 bits and 32-bit float are read. Nothing, with a reason in `error`, for
// a file that cannot be read as such.
VoiceMixer::Samples LoadClipSamples(const std::string& path, int channels, int rate,
                                    std::string& error);

}  // namespace od::engine
