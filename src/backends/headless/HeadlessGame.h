#pragma once

#include "backends/headless/ScenarioPlayer.h"
#include "engine/host/Engine.h"
#include "engine/input/InputState.h"

namespace od::headless {

// The game running without a window: frames at a fixed delta as fast as the machine allows,
// with the headless input, sound and address backends the scenario player looks into.
class HeadlessGame {
public:
    explicit HeadlessGame(engine::Engine& engine);

    void RunFrame(double dt);
    long framesRun() const { return frames_; }
    bool quitRequested() const;
    // A scene load during the run failed to build (bad content).
    bool contentError() const { return !engine_.scenes().lastError().empty(); }

    GameAccess Access(double dt);
    // Presses the active, visible button whose object name or label text is `name`.
    std::string Tap(const std::string& name);

private:
    engine::Engine& engine_;
    engine::InputState input_;
    long frames_ = 0;
    double realTime_ = 0;
};

}  // namespace od::headless
