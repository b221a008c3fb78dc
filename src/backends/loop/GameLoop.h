#pragma once

#include "backends/scenario/ScenarioPlayer.h"
#include "engine/audio/WavRecorder.h"
#include "engine/host/Engine.h"
#include "engine/input/InputState.h"

namespace od::loop {

// The game loop both runners drive: frames at the delta they are given, with the scripted
// input, the sound log and the address log the scenario player looks into. While a
// full-screen ad covers the game it is suspended as a phone suspends an app: real time goes
// on and the ad networks see it pass, but no game frame runs until the viewer closes the ad.
class GameLoop {
public:
    // Real seconds a person waits at most for a full-screen ad to go away.
    static constexpr double kLongestAdWait = 600;

    explicit GameLoop(engine::Engine& engine);

    // One step of `dt` real seconds: a game frame, or a suspended step while an ad covers it.
    void RunFrame(double dt);
    // A full-screen ad is on the screen.
    bool covered() const;
    // Runs steps until no full-screen ad covers the game, and then one game frame, in which
    // the networks' reports of the close reach the game.
    void WaitUntilPlayable(double dt);
    long framesRun() const { return frames_; }
    bool quitRequested() const;
    // A scene load during the run failed to build (bad content).
    bool contentError() const { return !engine_.scenes().lastError().empty(); }

    // Mixes the sound into `recorder` after every step (nullptr: no sound output).
    void Record(engine::WavRecorder* recorder);

    scenario::GameAccess Access(double dt);
    // Presses the active, visible button whose object name or label text is `name`.
    std::string Tap(const std::string& name);

private:
    engine::Engine& engine_;
    engine::InputState input_;
    long frames_ = 0;
    double realTime_ = 0;
    bool backHeld_ = false;  // the back key's state in the previous suspended step
    engine::WavRecorder* recorder_ = nullptr;
};

}  // namespace od::loop
