/*
 * Carries out one complete windowless run and turns its result into an exit code: 0 for success, 1
 * for a scenario that failed, 2 for anything that kept the run from being carried out properly.
 * Script and start scene are checked before the log file is truncated or the settings store
 * opened. Then come the engine, the optional recorder, the scenario's preamble, the start scene
 * with one frame, the scenario itself and any remaining frames. Local guards undo the global and
 * shared state on each way out, so the order of declarations matters.
 */
#include "backends/headless/HeadlessRunner.h"

#include <fstream>

#include "backends/loop/GameLoop.h"
#include "backends/scenario/ScenarioCommands.h"
#include "backends/scenario/ScenarioPlayer.h"
#include "engine/audio/WavRecorder.h"
#include "engine/core/LogForward.h"
#include "engine/host/Engine.h"
#include "engine/scene/TemplateHook.h"
#include "engine/store/SettingsStore.h"
#include "platform/Random.h"

namespace od::headless {

using scenario::ScenarioPlayer;
using scenario::ScenarioScript;

namespace {

}  // namespace

int RunHeadless(const loop::RunOptions& options, const loop::Content& content, std::ostream& out,
                std::ostream& err) {
    // The scenario first: a bad script should not touch the player's data.
    std::optional<ScenarioScript> script;
    if (options.scenario) {
        std::string text;
        // Text supplied directly takes the place of reading the file; the path then only names the
        // script for the parser.
        if (options.scenarioText) {
            text = *options.scenarioText;
        } else if (auto e = scenario::ReadScenarioFile(*options.scenario, text); !e.empty()) {
            err << "overdrive: " << e << "\n";
            return 2;
        }
        script.emplace();
        scenario::RegisterAllScenarioCommands();
        std::string e = scenario::ParseScenario(options.scenario->string(), text, *script);
        if (e.empty()) e = ScenarioPlayer::Check(*script);  // every line, before the store opens
        if (!e.empty()) {
            err << "overdrive: " << e << "\n";
            return 2;
        }
    }
    const std::string startScene = options.scene.empty() ? content.firstScene : options.scene;
    if (!content.knows(startScene)) {
        err << "overdrive: no scene named \"" << startScene << "\" in the build list\n";
        return 2;
    }

    std::ofstream logFile;
    if (options.logFile) {
        logFile.open(*options.logFile, std::ios::trunc);
        if (!logFile) {
            err << "overdrive: cannot write log file " << options.logFile->string() << "\n";
            return 2;
        }
    }
    std::ostream& logOut = options.logFile ? static_cast<std::ostream&>(logFile) : out;
    engine::LogForward forward(logOut);  // the start-up lines, then the run's

    OpenResult opened = SettingsStore::Open(options.dataDir);
    if (!opened.store) {
        err << "overdrive: " << opened.error << "\n";
        return 2;
    }
    SettingsStore::SetCurrent(opened.store.get());
    // Closes the store on every return below, early ones included. It is declared before the
    // engine and the game, so it is destroyed after them and the store is still current while they
    // are torn down.
    struct StoreGuard {
        SettingsStore* store;
        ~StoreGuard() {
            store->Close();
            SettingsStore::SetCurrent(nullptr);
        }
    } storeGuard{opened.store.get()};
    for (const auto& notice : opened.notices) err << "overdrive: " << notice << "\n";

    Random::InitState(options.seed);
    engine::Engine engine(content.build, content.knows);
    engine::SetTemplateBuilder(content.buildTemplate);
    loop::GameLoop game(engine);
    // What the desktop would play, recorded in step with the run's time.
    std::optional<engine::WavRecorder> recorder;
    if (options.audioOut) {
        recorder.emplace(options.audioOut->string());
        if (!recorder->error().empty()) {
            err << "overdrive: " << recorder->error() << "\n";
            return 2;
        }
        game.Record(&*recorder);
    }
    // Declared after the recorder, so it runs first at scope exit and detaches the recorder before
    // that is destroyed; the game outlives it and would otherwise keep a dangling pointer.
    struct RecorderGuard {
        loop::GameLoop& game;
        ~RecorderGuard() { game.Record(nullptr); }
    } recorderGuard{game};
    // Scene loads are where the store's log is folded into the file, never inside a write.
    engine.scenes().onSceneLoaded = [store = opened.store.get(), &err](const std::string&) {
        if (auto e = store->Checkpoint(SettingsStore::CheckpointMode::Passive); !e.empty())
            err << "overdrive: " << e << "\n";
        for (const auto& w : store->TakeWarnings()) err << "overdrive: " << w << "\n";
    };

    std::optional<ScenarioPlayer> player;
    if (script) {
        // The script is moved from here, so later code asks `player`, not `script`, whether there
        // is a scenario.
        player.emplace(std::move(*script), game.Access(options.dt), out);
        if (auto e = player->Validate(); !e.empty()) {
            err << "overdrive: " << e << "\n";
            return 2;
        }
        // Runs before the start scene is loaded, so what the preamble changes is already in place
        // when that scene is built.
        auto pre = player->ApplyPreamble();
        if (pre.status != ScenarioPlayer::Status::Ok) {
            err << "overdrive: " << pre.message << "\n";
            return pre.status == ScenarioPlayer::Status::Failed ? 1 : 2;
        }
    }

    if (auto e = engine.scenes().LoadNow(startScene); !e.empty()) {
        err << "overdrive: " << e << "\n";
        return 2;
    }
    game.RunFrame(options.dt);

    int status = 0;
    if (player) {
        std::string failure;
        const auto result = player->Run(failure);
        if (result != ScenarioPlayer::Status::Ok) {
            err << failure << "\n";
            status = result == ScenarioPlayer::Status::Failed ? 1 : 2;
        }
    }
    if (status == 0) {
        // Limits count from the start of the run, scenario included.
        const long limitFrames =
            options.frames ? *options.frames
            : options.seconds ? static_cast<long>(*options.seconds / options.dt + 0.5)
            : player ? 0 : -1;
        while (!game.quitRequested() && !game.contentError() &&
               (limitFrames < 0 || game.framesRun() < limitFrames)) {
            game.RunFrame(options.dt);
        }
    }
    for (const auto& w : opened.store->TakeWarnings()) err << "overdrive: " << w << "\n";
    // Flushing here brings out write errors still hidden in the buffer. Like the content check
    // below, it replaces a scenario's status 1 with 2.
    if (options.logFile && !logFile.flush()) {
        // A full disk or a device that takes no writes: the run's lines are lost.
        err << "overdrive: cannot write log file " << options.logFile->string() << "\n";
        status = 2;
    }
    if (game.contentError()) {
        err << "overdrive: " << engine.scenes().lastError() << "\n";
        status = 2;
    }
    if (recorder) recorder->Close();
    out.flush();
    return status;
}

}  // namespace od::headless
