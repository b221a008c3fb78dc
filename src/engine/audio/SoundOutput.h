#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

namespace od::engine {

// The backend's work that does not depend on the device: clips read once from the clip
// library's files into the mixer's layout, and every command handed to one VoiceMixer. The
// desktop's sound card and the headless recorder are this with an output attached, so both play
// exactly the same samples.
class SoundOutput : public AudioBackend {
public:
    static constexpr int kChannels = 2;

    SoundOutput();

    void Start(const Voice& voice) override;
    void Pause(std::uint64_t voice) override;
    void Resume(std::uint64_t voice) override;
    void Stop(std::uint64_t voice) override;
    void SetLevel(std::uint64_t voice, float volume, float pan) override;
    void SetEngine(std::uint64_t voice, float rpm, float throttle) override;
    void SetBuses(float master, float music, float effects) override;
    void SetSuspended(bool suspended) override;

    // Writes `frames` stereo frames at VoiceMixer::kRate (the caller holds any lock).
    void Mix(float* out, int frames) { mixer_.Mix(out, frames); }

protected:
    // Runs a change of the mixer; the desktop holds its device lock around it.
    virtual void Locked(const std::function<void()>& change) { change(); }

private:
    VoiceMixer::Samples Load(const std::string& clip);

    VoiceMixer mixer_{kChannels};
    std::map<std::string, VoiceMixer::Samples> clips_;  // converted samples by clip name
};

}  // namespace od::engine
