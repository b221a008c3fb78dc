#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundEvent.h"
#include "platform/AudioClip.h"
#include "platform/Object.h"

namespace od::engine {

// Decides what sounds, in real time (audio does not follow the time scale), and keeps the
// sound log. It holds the global audio pause, so the flag outlives scene loads. Clip
// positions advance to Time::realtimeSinceStartup() at every call.
class AudioMixer {
public:
    struct Request {
        HandleId source;
        std::string_view sourceObject;
        AudioClip clip;
        float volume = 1;
        bool loop = false;
        bool oneShot = false;
        bool ignorePause = false;
    };

    static AudioMixer& Global();

    // Starts a voice; returns its id (also the sound log entry's `voice`).
    std::uint64_t Start(const Request& request);
    // Ends the voices of a source: all of them, or only what Play() started.
    void EndSource(HandleId source, SoundEvent::End how, bool oneShotsToo);
    bool IsSourcePlaying(HandleId source) const;

    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Once per frame: ends voices that reached the end of their clip.
    void Update();

    // ---- The sound log ----
    const std::vector<SoundEvent>& log() const { return log_; }
    // Entries of one clip, in start order.
    std::vector<const SoundEvent*> EventsOf(std::string_view clip) const;
    // Forgets the log (voices go on; their later ends are no longer recorded).
    void ClearLog();
    std::size_t activeVoices() const { return voices_.size(); }

    // nullptr for none (headless). Not owned.
    void SetBackend(AudioBackend* backend) { backend_ = backend; }
    // Silences everything without logging, clears the log and the pause (start of a run, tests).
    void Reset();

private:
    struct Voice {
        std::uint64_t id;
        std::size_t logIndex;  // counts every entry ever logged; see logBase_
        HandleId source;
        float length;  // s; 0 = unknown, ends at the next update
        bool loop;
        bool oneShot;
        bool ignorePause;
        bool held;      // by the global pause
        double played;  // s of the clip heard so far
    };

    void Advance();
    void End(std::size_t voiceIndex, SoundEvent::End how);
    SoundEvent* EventOf(const Voice& v);

    std::vector<Voice> voices_;
    std::vector<SoundEvent> log_;
    std::uint64_t nextVoice_ = 1;
    std::size_t logBase_ = 0;  // entries forgotten by ClearLog, so log_[logIndex - logBase_]
    double lastAdvance_ = 0;
    bool paused_ = false;
    AudioBackend* backend_ = nullptr;
};

}  // namespace od::engine
