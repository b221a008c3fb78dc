#pragma once

#include <string_view>

#include "ads/AdManager.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "progress/ProgressKeys.h"

// The small steps the level run is made of. A reference the scene left empty, or whose object
// is gone, is skipped: a half-built course degrades instead of crashing the run.
namespace od::RunSteps {

inline void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void SetShown(const Ref<Transform>& transform, bool shown) {
    if (transform) transform->gameObject().SetActive(shown);
}

// Plays `clip` once on the audio source of `owner`'s own object, if it has one.
inline void PlayOnce(const Component& owner, const AudioClip& clip) {
    if (auto* source = owner.GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

// Without an ad manager this run shows no ads, and the caller carries on all the same.
inline void RequestAd(int sequence) {
    if (auto* ads = AdManager::Instance()) ads->ShowSequence(sequence);
}

// Ends the run: the result keys in the order the results screen reads them, then "Game Over"
// at once, with no wait and no loading panel.
inline void EndRun(int earning, int time, std::string_view result) {
    ProgressKeys::Earning.Set(earning);
    ProgressKeys::Time.Set(time);
    ProgressKeys::GameOver.Set(result);
    SceneManager::LoadScene("Game Over");
}

}  // namespace od::RunSteps
