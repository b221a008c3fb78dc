#pragma once

#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

// The small steps every menu screen is made of. A reference the scene left empty, or whose
// object is gone, is skipped, so a half-built layout degrades instead of crashing.
namespace od::ScreenSteps {

void Show(const Ref<SceneObject>& object);
void Hide(const Ref<SceneObject>& object);
// Element `index` of `list`; an index outside the list does nothing.
void SetShown(const std::vector<Ref<SceneObject>>& list, int index, bool shown);

// Plays `clip` once on the audio source of `screen`'s own object, if it has one.
void PlayOnce(const Component& screen, const AudioClip& clip);

// Asks the ad manager for sequence `sequence`; without a manager this run shows no ads.
void RequestAd(int sequence);

}  // namespace od::ScreenSteps
