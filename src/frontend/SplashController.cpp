/*
 * Keeps the display awake and schedules LoadSplash by its text name, the same one Describe
 * registers, so both strings must change together.
 */
#include "frontend/SplashController.h"

#include "platform/SceneManager.h"
#include "platform/Screen.h"

namespace od {

void SplashController::OnStart() {
    Screen::SetSleepTimeout(Screen::NeverSleep);
    Invoke("LoadSplash", kSplashSeconds);
}

void SplashController::LoadSplash() {
    SceneManager::LoadSceneAsync("Main Menu");
}

void SplashController::Describe(ClassBuilder<SplashController>& c) {
    c.Operation("LoadSplash", &SplashController::LoadSplash);
}

}  // namespace od
