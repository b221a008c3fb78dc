#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/audio/SoundOutput.h"

namespace od::engine {

// The sound output of a headless run: the mix written to a 16-bit PCM WAVE file, 44,100 Hz
// stereo, in step with the run's simulated real time (AdvanceTo after every step).
class WavRecorder : public SoundOutput {
public:
    // Opens `path` for writing; error() says why not.
    explicit WavRecorder(const std::string& path);
    ~WavRecorder() override;
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    const std::string& error() const { return error_; }
    // Mixes and writes the sound up to `seconds` of real time since the run began.
    void AdvanceTo(double seconds);
    // Completes the file's header; later calls do nothing.
    void Close();

private:
    std::ofstream file_;
    std::string error_;
    std::uint64_t framesWritten_ = 0;
    bool closed_ = false;
};

}  // namespace od::engine
