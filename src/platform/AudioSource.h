#pragma once

#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Fraction.h"

namespace od {

template <class C>
class ClassBuilder;

// Which volume control a source's sounds follow: the stored "VolumeMusic" or "VolumeEffects"
// (both under "VolumeMaster").
enum class AudioBus { Effects, Music };

// Plays sounds at its object. One-shots stack on top of whatever the source already plays.
// Hiding or destroying the object (or disabling the source) silences everything it plays.
class AudioSource : public Component {
public:
    AudioClip clip;                    // what Play() plays
    Fraction volume = 1;               // 0..1
    bool loop = false;                 // Play() repeats the clip until stopped
    bool playOnAwake = true;           // Play() each time the source becomes live
    bool ignoreListenerPause = false;  // keeps sounding through the global audio pause
    AudioBus bus = AudioBus::Effects;
    bool spatial = false;  // heard from where its object stands: fainter far off, from the side

    // Plays `clip` from its start, ending what an earlier Play() started (one-shots go on).
    void Play();
    // Ends everything this source plays, one-shots included.
    void Stop();
    // Plays `oneShot` once at volume × volumeScale, on top of everything else.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    // True while any of its sounds plays, also while held by the global audio pause.
    bool isPlaying() const;

    void OnShown() override;
    void OnLateUpdate() override;
    void OnHidden() override;

    static void Describe(ClassBuilder<AudioSource>& c);
};

template <>
struct EnumTraits<AudioBus> {
    static constexpr const char* name = "AudioBus";
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> n{"Effects", "Music"};
        return n;
    }
};

}  // namespace od
