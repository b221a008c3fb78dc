/*
 * Each showing hides the button and starts a routine that brings it back after the wait; a tap
 * then hides overlay and button, while the ad handlers only open their links.
 */
#include "frontend/loading.h"

#include "frontend/ScreenSteps.h"
#include "platform/App.h"

namespace od {

using namespace ScreenSteps;

void loading::OnShown() {
    // Hidden first, since a button still visible from an earlier showing could be tapped during
    // the wait.
    Hide(btn);
    // Hiding the panel ends this routine, so every showing starts the wait over.
    StartRoutine(show());
}

Routine loading::show() {
    co_await WaitSeconds{kButtonDelay};
    Show(btn);
}

void loading::taptocontinue() {
    Hide(lod);
    Hide(btn);
}

void loading::ad1() {
    App::OpenURL(storeUrlSiblingA);
}

void loading::ad2() {
    App::OpenURL(storeUrlSiblingB);
}

void loading::Describe(ClassBuilder<loading>& c) {
    c.Field("lod", &loading::lod)
        .Field("btn", &loading::btn)
        .Field("storeUrlSiblingA", &loading::storeUrlSiblingA)
        .Field("storeUrlSiblingB", &loading::storeUrlSiblingB)
        .Operation("taptocontinue", &loading::taptocontinue)
        .Operation("ad1", &loading::ad1)
        .Operation("ad2", &loading::ad2);
}

}  // namespace od
