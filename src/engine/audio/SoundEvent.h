#pragma once

#include <cstdint>
#include <string>

#include "platform/Object.h"

namespace od::engine {

// One play request as the sound log keeps it; the scenario player's "expect sound" reads
// these. Times are real time since start (s).
struct SoundEvent {
    enum class End {
        Playing,   // still playing (or held by the pause)
        Finished,  // reached the end of its clip
        Stopped,   // Stop(), or a new Play() on the same source
        Cut        // its object was hidden or destroyed, or the source disabled
    };

    std::uint64_t voice = 0;
    std::string clip;
    std::string sourceObject;  // name of the source's object when the sound started
    HandleId source;           // the AudioSource
    double startRealTime = 0;
    float volume = 1;
    bool oneShot = false;
    bool loop = false;
    bool pausedAtStart = false;   // started held by the global audio pause
    double audibleRealTime = -1;  // when it first sounded; -1 if it never has
    End end = End::Playing;
    double endRealTime = -1;

    bool sounded() const { return audibleRealTime >= 0; }
    bool cut() const { return end == End::Cut; }
};

}  // namespace od::engine
