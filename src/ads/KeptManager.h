#pragma once

#include "platform/Objects.h"
#include "platform/Ref.h"

// How the ad managers come to be the one of their kind: a class-wide slot, filled by the first
// manager created or, when empty, by the first one found in the loaded scenes; its object is
// kept across scene loads.
namespace od::KeptManager {

// The registered manager; when none is live, the first one in the loaded scenes, registered
// and kept.
template <class T>
T* Find(Ref<T>& slot) {
    if (!slot) {
        if (T* found = FindObjectOfType<T>()) {
            slot = found;
            KeepAcrossLoads(found->gameObject());
        }
    }
    return slot.get();
}

// A manager being created: registered and kept when none is live (true); when another one is
// registered, its own object is removed (false), so the kept one goes on with its state.
template <class T>
bool RegisterOrRemove(T& created, Ref<T>& slot) {
    if (!slot) {
        slot = &created;
        KeepAcrossLoads(created.gameObject());
        return true;
    }
    if (slot.get() != &created) Destroy(&created.gameObject());
    return false;
}

}  // namespace od::KeptManager
