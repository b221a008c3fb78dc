/*
 * Carries out the menus' shared small actions: showing and hiding objects, playing a click, asking
 * for an ad. Each function tests its reference, component or manager first and otherwise returns
 * without effect, so callers chain these steps without checks of their own.
 */
#include "frontend/ScreenSteps.h"

#include "ads/AdManager.h"
#include "platform/AudioSource.h"

namespace od::ScreenSteps {

void Show(const Ref<SceneObject>& object) {
    if (object) object->SetActive(true);
}

void Hide(const Ref<SceneObject>& object) {
    if (object) object->SetActive(false);
}

void SetShown(const std::vector<Ref<SceneObject>>& list, int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    const Ref<SceneObject>& object = list[static_cast<std::size_t>(index)];
    if (object) object->SetActive(shown);
}

void PlayOnce(const Component& screen, const AudioClip& clip) {
    if (auto* source = screen.GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

void RequestAd(int sequence) {
    if (auto* ads = AdManager::Instance()) ads->ShowSequence(sequence);
}

}  // namespace od::ScreenSteps
