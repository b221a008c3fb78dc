/*
 * Hides its own object on entry and moves a stored counter on by one.
 */
#include "levelmode/NextPosition.h"

#include "platform/Log.h"
#include "platform/Saturating.h"
#include "progress/ProgressKeys.h"

namespace od {

void NextPosition::OnTriggerEntered(Collider& other) {
    Log("Trigger Entered");
    gameObject().SetActive(false);
    // Saturates, so a count already at the integer maximum stays there instead of overflowing.
    ProgressKeys::NextTarget.Set(SaturatingAdd(ProgressKeys::NextTarget.Get(), 1));
}

}  // namespace od
