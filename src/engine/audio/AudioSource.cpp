/*
 * Turns a source's settings into mixer requests and ties its voices to the component's life:
 * showing it may start the clip, hiding it cuts everything. The mixer knows the source by its
 * handle, so stopping, placing and asking whether it plays work on all its voices without the
 * source keeping voice ids. A spatial source is placed again on each late update.
 */
#include "platform/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Listener.h"
#include "platform/Transform.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace od {

namespace {
engine::AudioMixer& Mixer() {
    return engine::AudioMixer::Global();
}

// The values are copied, so changing the source's volume or loop later does not alter a voice
// already started.
engine::AudioMixer::Request RequestOf(const AudioSource& s, const AudioClip& clip, float volume,
                                      bool loop, bool oneShot) {
    engine::AudioMixer::Request r;
    r.source = s.handle();
    r.sourceObject = s.gameObject().name();
    r.clip = clip;
    r.volume = volume;
    r.loop = loop;
    r.oneShot = oneShot;
    r.ignorePause = s.ignoreListenerPause;
    r.bus = s.bus == AudioBus::Music ? engine::VoiceMixer::Bus::Music
                                     : engine::VoiceMixer::Bus::Effects;
    return r;
}
}  // namespace

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log("AudioSource on '" + gameObject().name() + "': cannot play '" + clip.name +
            "' while the source is not active");
        return;
    }
    // Restarts the clip: the previous Play voice ends, while one-shots go on because the last
    // argument is false.
    Mixer().EndSource(handle(), engine::SoundEvent::End::Stopped, false);
    Mixer().Start(RequestOf(*this, clip, volume, loop, false));
    OnLateUpdate();  // placed from its first sample
}

void AudioSource::Stop() {
    Mixer().EndSource(handle(), engine::SoundEvent::End::Stopped, true);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Log("AudioSource on '" + gameObject().name() + "': cannot play '" + oneShot.name +
            "' while the source is not active");
        return;
    }
    const float v = Fraction(volume * volumeScale);
    // Nothing is ended first, so one-shots overlap each other and the clip from Play.
    Mixer().Start(RequestOf(*this, oneShot, v, false, true));
    OnLateUpdate();
}

// One-shots count too, as do voices held by the global pause.
bool AudioSource::isPlaying() const {
    return Mixer().IsSourcePlaying(handle());
}

void AudioSource::OnShown() {
    if (playOnAwake) Play();
}

void AudioSource::OnLateUpdate() {
    // Voices of a source that is not spatial keep the level they started with.
    if (!spatial) return;
    const engine::Placement p = engine::PlaceFromListener(transform().position());
    Mixer().PlaceSource(handle(), p.gain, p.pan);
}

void AudioSource::OnHidden() {
    // Logged as Cut, which tells a sound lost by hiding the source from one ended by Stop.
    Mixer().EndSource(handle(), engine::SoundEvent::End::Cut, true);
}

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
    c.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Field("bus", &AudioSource::bus)
        .Field("spatial", &AudioSource::spatial)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

}  // namespace od
