#include "backends/headless/HeadlessGame.h"

#include "engine/core/LogSink.h"

namespace od::headless {

HeadlessGame::HeadlessGame(engine::Engine& engine) : engine_(engine) {}

void HeadlessGame::RunFrame(double dt) {
    realTime_ += dt;
    engine_.RunFrame(realTime_);
    ++frames_;
}

bool HeadlessGame::quitRequested() const { return false; }

GameAccess HeadlessGame::Access(double dt) {
    GameAccess a;
    a.runFrame = [this, dt] { RunFrame(dt); };
    a.frameDelta = [dt] { return dt; };
    a.sceneName = [this] { return engine_.scenes().activeSceneName(); };
    a.logLines = []() -> const std::vector<std::string>& { return engine::LogSink::Global().lines(); };
    a.quitRequested = [this] { return quitRequested() || contentError(); };
    return a;
}

}  // namespace od::headless
