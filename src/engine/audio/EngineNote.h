#pragma once

#include <cstdint>

namespace od::engine {

// What a car's engine sounds like, and how it is running now.
struct EngineCharacter {
    int cylinders = 4;       // firing pulses per two turns of the crank
    float roughness = 0.2f;  // 0 smooth .. 1 rough: uneven firing, noise and a low burble
};

// A running engine's note, synthesised sample by sample: the firing frequency
// rpm / 60 × cylinders / 2 with a few harmonics, brighter and louder with the throttle, with a
// little seeded noise and uneven pulses for character. The same settings and the same number of
// samples give the same sound on every machine.
class EngineNote {
public:
    EngineNote(const EngineCharacter& character, std::uint32_t seed);

    // The next sample (about -1..1) at `rpm` and `throttle` (0..1), at `rate` samples per second.
    float Next(float rpm, float throttle, int rate);

private:
    float Noise();

    EngineCharacter character_;
    std::uint32_t state_;
    double phase_ = 0;      // of the firing cycle, 0..1
    double crank_ = 0;      // of two turns of the crank, 0..1: the burble
    float pulse_ = 1;       // this firing pulse's strength
    float lowNoise_ = 0;    // low-passed noise, the exhaust's rumble
};

}  // namespace od::engine
