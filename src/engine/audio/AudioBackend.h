#pragma once

#include <cstdint>
#include <string>

namespace od::engine {

// The real sound output (the desktop player's); headless runs have none. The mixer decides
// what plays and tells the backend; voices that reach the end of their clip end in the backend
// on their own, so only early ends are sent as Stop.
class AudioBackend {
public:
    struct Voice {
        std::uint64_t id;
        std::string clip;  // a name of the clip library
        float volume;      // 0..1
        bool loop;
        bool paused;  // starts held by the global audio pause
    };

    virtual ~AudioBackend() = default;
    virtual void Start(const Voice& voice) = 0;
    virtual void Pause(std::uint64_t voice) = 0;
    virtual void Resume(std::uint64_t voice) = 0;
    virtual void Stop(std::uint64_t voice) = 0;
};

}  // namespace od::engine
