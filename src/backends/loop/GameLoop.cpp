#include "backends/loop/GameLoop.h"

#include "backends/scenario/AdsCommands.h"
#include "engine/adsim/AdSimulation.h"
#include "engine/app/AppState.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/LogSink.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiEventQueue.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/Text.h"

namespace od::loop {

GameLoop::GameLoop(engine::Engine& engine) : engine_(engine) {
    engine::AppState::Global().Reset();
    engine::AudioMixer::Global().Reset();
    engine::InputSystem::Global().Reset();
    // A new run of the game; the behaviours set on the command line stay.
    engine::adsim::AdSimulation::Global().BeginRun();
    scenario::RegisterAdsScenarioCommands();
    auto& hooks = engine_.hooks();
    hooks.sampleInput = [this] {
        engine::InputSystem::Global().Sample(input_);
        input_.keysTapped.clear();
    };
    // The networks' reports reach the game at one fixed point of the frame: right after the
    // frame's button presses.
    hooks.dispatchUi = [this] {
        engine::UiEventQueue::Global().Dispatch();
        engine::adsim::AdSimulation::Global().Deliver(realTime_);
    };
    hooks.endOfFrame = [] { engine::AudioMixer::Global().Update(); };
}

void GameLoop::Record(engine::WavRecorder* recorder) {
    recorder_ = recorder;
    engine::AudioMixer::Global().SetBackend(recorder);
}

void GameLoop::RunFrame(double dt) {
    realTime_ += dt;
    ++frames_;
    auto& ads = engine::adsim::AdSimulation::Global();
    // Under a full-screen ad the game is silent, as a phone's app in the background.
    engine::AudioMixer::Global().SetSuspended(ads.covered());
    if (ads.covered()) {
        // The back key reaches the ad, not the game.
        const bool back = input_.keysHeld.count(KeyCode::Escape) != 0;
        if (back && !backHeld_) ads.PressBack();
        backHeld_ = back;
        ads.Advance(realTime_);
    } else {
        backHeld_ = false;
        engine_.RunFrame(realTime_);
    }
    if (recorder_) recorder_->AdvanceTo(realTime_);
}

bool GameLoop::covered() const { return engine::adsim::AdSimulation::Global().covered(); }

void GameLoop::WaitUntilPlayable(double dt) {
    if (!covered()) return;
    for (double waited = 0; covered() && waited < kLongestAdWait; waited += dt) RunFrame(dt);
    RunFrame(dt);
}

bool GameLoop::quitRequested() const { return engine::AppState::Global().quitRequested(); }

std::string GameLoop::Tap(const std::string& name) {
    std::vector<Button*> found;
    engine_.world().Visit(false, [&](SceneObject& o) {
        for (Button* b : o.GetComponents<Button>()) {
            if (!b->isActiveAndEnabled()) continue;
            bool matches = o.name() == name;
            if (!matches) {
                for (Text* t : o.GetComponentsInChildren<Text>())
                    matches = matches || t->text == name;
            }
            if (matches) found.push_back(b);
        }
        return true;
    });
    if (found.empty()) return "no active button named or labelled \"" + name + "\"";
    if (found.size() > 1)
        return std::to_string(found.size()) + " active buttons named or labelled \"" + name + "\"";
    // A tap runs at once, between two frames, exactly as a button handler runs; it is a finger
    // on the screen as far as the game can tell.
    engine::InputSystem::Global().NoteUse(Input::InputKind::Touch);
    if (!found.front()->Press()) return "button \"" + name + "\" is not interactable";
    return {};
}

scenario::GameAccess GameLoop::Access(double dt) {
    scenario::GameAccess a;
    a.runFrame = [this, dt] { RunFrame(dt); };
    a.frameDelta = [dt] { return dt; };
    a.sceneName = [this] { return engine_.scenes().activeSceneName(); };
    a.logLines = []() -> const std::vector<std::string>& { return engine::LogSink::Global().lines(); };
    a.logDropped = [] { return engine::LogSink::Global().dropped(); };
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
    a.setKey = [this](KeyCode key, bool down) {
        if (down) input_.keysHeld.insert(key);
        else input_.keysHeld.erase(key);
    };
    a.tap = [this](const std::string& name) { return Tap(name); };
    a.quitRequested = [this] { return quitRequested() || contentError(); };
    a.waitUntilPlayable = [this, dt] { WaitUntilPlayable(dt); };
    return a;
}

}  // namespace od::loop
