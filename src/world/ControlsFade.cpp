/*
 * Eases one opacity towards 0 or 1, with the goal picked anew on each call from the mode and the
 * last input kind.
 */
#include "world/ControlsFade.h"

#include <algorithm>

#include "platform/Mathf.h"
#include "progress/ProgressKeys.h"

namespace od {

ControlsFade::Mode ControlsFade::StoredMode() {
    return static_cast<Mode>(
        ProgressKeys::OnScreenControls.Choice(ProgressKeys::kOnScreenControlsChoices));
}

float ControlsFade::Update(Mode mode, Input::InputKind last, float dt) {
    float target = 1;
    if (mode == Mode::Never || (mode == Mode::Automatic && last == Input::InputKind::Keys))
        target = 0;
    if (!started_) {
        started_ = true;
        opacity_ = target;
        return opacity_;
    }
    const float seconds = target < opacity_ ? kFadeOutSeconds : kFadeInSeconds;
    // The step is a share of the full range: 0.3 s of fading out moves 0.5. A negative dt counts
    // as 0.
    opacity_ = Mathf::MoveTowards(opacity_, target, std::max(dt, 0.0f) / seconds);
    return opacity_;
}

}  // namespace od
