/*
 * Drives the engine one fixed step at a time and offers the scenario player a set of functions to
 * act on it and look into it. Input set from outside waits in the held state until a frame's
 * sampling hook passes it to the input system. Sounds, log lines and addresses are read back from
 * global services, some of which the constructor resets.
 */
#include "backends/headless/HeadlessGame.h"

#include "engine/app/AppState.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/LogSink.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiEventQueue.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/Text.h"

namespace od::headless {

HeadlessGame::HeadlessGame(engine::Engine& engine) : engine_(engine) {
    engine::AppState::Global().Reset();
    engine::AudioMixer::Global().Reset();
    engine::InputSystem::Global().Reset();
    auto& hooks = engine_.hooks();
    // The hooks capture this object, so it must stay in place while the engine runs frames. Taps
    // are cleared once sampled and so last one frame, whereas held keys stay until released.
    hooks.sampleInput = [this] {
        engine::InputSystem::Global().Sample(input_);
        input_.keysTapped.clear();
    };
    hooks.dispatchUi = [] { engine::UiEventQueue::Global().Dispatch(); };
    hooks.endOfFrame = [] { engine::AudioMixer::Global().Update(); };
}

void HeadlessGame::RunFrame(double dt) {
    realTime_ += dt;
    // The engine is given the running total, not the step: with 0.02 it receives 0.02, then 0.04.
    engine_.RunFrame(realTime_);
    ++frames_;
}

bool HeadlessGame::quitRequested() const { return engine::AppState::Global().quitRequested(); }

std::string HeadlessGame::Tap(const std::string& name) {
    std::vector<Button*> found;
    engine_.world().Visit(false, [&](SceneObject& o) {
        for (Button* b : o.GetComponents<Button>()) {
            if (!b->isActiveAndEnabled()) continue;
            bool matches = o.name() == name;
            if (!matches) {
                for (Text* t : o.GetComponentsInChildren<Text>())
                    matches = matches || t->text == name;
            }
            // A button is added once however many of its labels match, so a count above 1 means
            // distinct buttons, and the tap is refused rather than given to an arbitrary one.
            if (matches) found.push_back(b);
        }
        return true;
    });
    if (found.empty()) return "no active button named or labelled \"" + name + "\"";
    if (found.size() > 1)
        return std::to_string(found.size()) + " active buttons named or labelled \"" + name + "\"";
    // A tap runs at once, between two frames, exactly as a button handler runs.
    if (!found.front()->Press()) return "button \"" + name + "\" is not interactable";
    return {};
}

GameAccess HeadlessGame::Access(double dt) {
    GameAccess a;
    a.runFrame = [this, dt] { RunFrame(dt); };
    a.frameDelta = [dt] { return dt; };
    a.sceneName = [this] { return engine_.scenes().activeSceneName(); };
    // The written return type keeps this a reference; a deduced one would copy the whole log.
    a.logLines = []() -> const std::vector<std::string>& { return engine::LogSink::Global().lines(); };
    a.soundsPlayed = [] {
        std::vector<std::string> clips;
        for (const auto& e : engine::AudioMixer::Global().log()) clips.push_back(e.clip);
        return clips;
    };
    a.urlsOpened = [] { return engine::AppState::Global().openedUrls(); };
    a.audioPaused = [] { return Audio::IsPaused(); };
    a.setBackKey = [this](bool down) {
        if (down) input_.keysHeld.insert(KeyCode::Escape);
        else input_.keysHeld.erase(KeyCode::Escape);
    };
    a.tap = [this](const std::string& name) { return Tap(name); };
    // A failed scene load counts as quitting too, so callers polling this need no second check.
    a.quitRequested = [this] { return quitRequested() || contentError(); };
    return a;
}

}  // namespace od::headless
