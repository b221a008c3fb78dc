#include "backends/desktop/DesktopRunner.h"

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <memory>

#include "backends/desktop/DesktopGame.h"
#include "backends/desktop/DesktopInput.h"
#include "backends/desktop/DesktopWindow.h"
#include "backends/desktop/FrameRenderer.h"
#include "backends/desktop/PngFile.h"
#include "backends/desktop/SdlAudioBackend.h"
#include "backends/loop/GameLoop.h"
#include "backends/scenario/ScenarioCommands.h"
#include "backends/scenario/ScenarioPlayer.h"
#include "engine/app/AppState.h"
#include "engine/app/ScreenState.h"
#include "engine/app/SystemBrowser.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/LogForward.h"
#include "engine/host/Engine.h"
#include "engine/scene/TemplateHook.h"
#include "engine/store/SettingsStore.h"
#include "platform/Random.h"
#include "platform/StoredSettings.h"

namespace od::desktop {

namespace {

// SDL as a whole, shut down once the run is over: the subsystems are taken up and put down by
// their owners, what SDL keeps besides goes here.
class SdlLibrary {
public:
    SdlLibrary() = default;
    ~SdlLibrary() { SDL_Quit(); }
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};

// What the running game is plugged into, undone whatever way the run ends and only after the
// engine is gone (its last scene still writes and sounds while it is torn down): the log
// forwarding, the store, the sound output and the address opener.
class Session {
public:
    explicit Session(std::ostream& logOut) : log_(logOut) {}
    ~Session() {
        engine::AppState::Global().SetUrlOpener(nullptr);
        engine::AudioMixer::Global().SetBackend(nullptr);
        audio_.reset();
        if (store_) {
            store_->Close();
            SettingsStore::SetCurrent(nullptr);
        }
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void UseStore(std::unique_ptr<SettingsStore> store) {
        store_ = std::move(store);
        SettingsStore::SetCurrent(store_.get());
    }
    SettingsStore& store() { return *store_; }

    // Real sound and the system browser: not for unattended screenshots.
    void UseDesktopOutputs() {
        audio_ = std::make_unique<SdlAudioBackend>();
        if (audio_->open()) engine::AudioMixer::Global().SetBackend(audio_.get());
        engine::AppState::Global().SetUrlOpener(
            [](const std::string& url) { engine::OpenInSystemBrowser(url); });
    }

private:
    engine::LogForward log_;  // first in, last out: it hears the teardown too
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<SdlAudioBackend> audio_;
};

// The scenario file, parsed; nothing with the reason in `error`.
std::optional<scenario::ScenarioScript> LoadScenario(const std::filesystem::path& file,
                                                     std::string& error) {
    std::string text;
    error = scenario::ReadScenarioFile(file, text);
    if (!error.empty()) return std::nullopt;
    // The same commands and checks as the headless runner's.
    scenario::RegisterAllScenarioCommands();
    scenario::ScenarioScript script;
    error = scenario::ParseScenario(file.string(), text, script);
    if (error.empty()) error = scenario::ScenarioPlayer::Check(script);
    if (!error.empty()) return std::nullopt;
    return script;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

constexpr double kShortestFrame = 1.0 / 300;  // s

// After the scenario: frames at real time until the window closes, the game ends or a limit
// (counted from the start of the run) is reached.
void PlayInRealTime(DesktopGame& desk, const loop::GameLoop& game,
                    const loop::RunOptions& run) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    Clock::time_point last = begin;
    while (!desk.closed() && !desk.ended() && (!run.frames || game.framesRun() < *run.frames) &&
           (!run.seconds || Seconds(last - begin) < *run.seconds)) {
        // Where the display does not pace the swaps, a few hundred frames a second are enough.
        if (Seconds(Clock::now() - last) < kShortestFrame) SDL_Delay(1);
        const Clock::time_point now = Clock::now();
        desk.RunFrame(Seconds(now - last));
        last = now;
    }
}

// After the scenario: the frames of the picture at the fixed delta, the last one kept.
std::string TakeScreenshot(DesktopGame& desk, const DesktopOptions& options) {
    const long frames = std::max(1L, options.run.frames.value_or(1));
    for (long i = 0; i < frames && !desk.closed(); ++i)
        desk.RunFrame(options.run.dt, i + 1 == frames);
    std::optional<RgbaImage> picture = desk.TakeCapture();
    if (!picture) return "the window closed before the picture was made";
    return WritePng(options.screenshot->string(), *picture);
}

}  // namespace

bool DisplayAvailable() {
    return DesktopWindow::DisplayAvailable();
}

int RunDesktop(const DesktopOptions& options, const loop::Content& content, std::ostream& out,
               std::ostream& err) {
    const auto say = [&err](const std::string& line) { err << "overdrive: " << line << "\n"; };
    const auto fail = [&say](const std::string& line, int status = 2) {
        say(line);
        return status;
    };
    const loop::RunOptions& run = options.run;
    const bool shooting = options.screenshot.has_value();
    std::string error;
    std::optional<scenario::ScenarioScript> script;
    if (run.scenario && !(script = LoadScenario(*run.scenario, error))) return fail(error);
    const std::string startScene = run.scene.empty() ? content.firstScene : run.scene;
    if (!content.knows(startScene))
        return fail("no scene named \"" + startScene + "\" in the build list");

    // The window before the player's data: without one there is nothing to play.
    SdlLibrary sdl;
    DesktopWindow window({options.width, options.height, options.fullscreen, !shooting});
    if (!window.error().empty()) return fail(window.error());
    if (options.icon) {
        RgbaImage icon;
        if (auto e = ReadPng(options.icon->string(), icon); e.empty())
            window.SetIcon(icon.width, icon.height, icon.pixels.data());
        else
            say("no window icon: " + e);
    }
    FrameRenderer renderer;
    if (auto e = renderer.error(); !e.empty()) return fail(e);
    renderer.SetKeyCaptions(options.keyCaptions);

    std::ofstream logFile;
    if (run.logFile) {
        logFile.open(*run.logFile, std::ios::trunc);
        if (!logFile) return fail("cannot write log file " + run.logFile->string());
    }
    std::ostream& logOut = run.logFile ? static_cast<std::ostream&>(logFile) : out;
    Session session(logOut);

    OpenResult opened = SettingsStore::Open(run.dataDir);
    if (!opened.store) return fail(opened.error);
    session.UseStore(std::move(opened.store));
    std::for_each(opened.notices.begin(), opened.notices.end(), say);

    Random::InitState(run.seed);
    engine::Engine engine(content.build, content.knows);
    engine::SetTemplateBuilder(content.buildTemplate);
    loop::GameLoop game(engine);
    // Scene loads are where the store's log is folded into its file, never inside a write.
    engine.scenes().onSceneLoaded = [&session, &say](const std::string&) {
        SettingsStore& store = session.store();
        if (auto e = store.Checkpoint(SettingsStore::CheckpointMode::Passive); !e.empty()) say(e);
        for (const auto& w : store.TakeWarnings())
            say(w);
    };
    // Screenshots are made unattended: no sound, no browser windows, no player input.
    if (!shooting) session.UseDesktopOutputs();
    DesktopInput input(!shooting);
    DesktopGame desk(engine, game, window, renderer, input);
    // --fullscreen wins for this run; otherwise the window opens as the player last left it.
    // Pictures are always made in the window's own size.
    if (!shooting && !options.fullscreen &&
        StoredSettings::GetInt(DesktopGame::kFullScreenKey) == 1)
        engine::ScreenState::Global().SetFullScreen(true);
    if (options.onStarted) options.onStarted(engine, window);

    using Status = scenario::ScenarioPlayer::Status;
    std::optional<scenario::ScenarioPlayer> player;
    if (script) {
        player.emplace(std::move(*script), desk.Access(run.dt), out);
        if (auto e = player->Validate(); !e.empty()) return fail(e);
        const auto pre = player->ApplyPreamble();
        if (pre.status != Status::Ok)
            return fail(pre.message, pre.status == Status::Failed ? 1 : 2);
    }
    if (auto e = engine.scenes().LoadNow(startScene); !e.empty()) return fail(e);
    desk.RunFrame(run.dt);

    int status = 0;
    if (player) {
        std::string failure;
        const Status result = player->Run(failure);
        if (result != Status::Ok) {
            err << failure << "\n";
            status = result == Status::Failed ? 1 : 2;
        }
    }
    if (status == 0 && shooting) {
        if (auto e = TakeScreenshot(desk, options); !e.empty()) status = fail(e);
    } else if (status == 0 && !(player && options.endAfterScenario)) {
        PlayInRealTime(desk, game, run);
    }
    for (const auto& w : session.store().TakeWarnings())
        say(w);
    if (game.contentError()) status = fail(engine.scenes().lastError());
    out.flush();
    return status;
}

}  // namespace od::desktop
