#include "platform/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace od {

namespace {
engine::AudioMixer& Mixer() {
    return engine::AudioMixer::Global();
}
}  // namespace

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log("AudioSource on '" + gameObject().name() + "': cannot play '" + clip.name +
            "' while the source is not active");
        return;
    }
    Mixer().EndSource(handle(), engine::SoundEvent::End::Stopped, false);
    Mixer().Start({handle(), gameObject().name(), clip, volume, loop, false, ignoreListenerPause});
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
    Mixer().Start({handle(), gameObject().name(), oneShot, v, false, true, ignoreListenerPause});
}

bool AudioSource::isPlaying() const {
    return Mixer().IsSourcePlaying(handle());
}

void AudioSource::OnShown() {
    if (playOnAwake) Play();
}

void AudioSource::OnHidden() {
    Mixer().EndSource(handle(), engine::SoundEvent::End::Cut, true);
}

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
    c.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

}  // namespace od
