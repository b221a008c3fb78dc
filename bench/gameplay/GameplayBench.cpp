// What a minute of the hardest level costs headless: level 10 of "GamePlay" with every object of
// the scene, the physics and the game logic, the autopilot driving, for one simulated minute;
// reported as simulated seconds per wall second, and per frame with the physics steps taken out
// (the game logic and the engine's frame around it), against an empty frame of the same engine
// measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Assets.h"
#include "backends/scenario/CourseCommands.h"
#include "backends/loop/GameLoop.h"
#include "backends/scenario/ScenarioPlayer.h"
#include "boot/Boot.h"
#include "engine/core/LogSink.h"
#include "engine/scene/TemplateHook.h"
#include "engine/store/SettingsStore.h"
#include "progress/ProgressKeys.h"

namespace od {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kEmptyName = "EmptyFrame";
constexpr const char* kLevelName = "Level10Minute";
constexpr double kFrame = 1.0 / 60;  // s: the headless runner's default frame
constexpr double kMinute = 60;       // simulated s per iteration
constexpr int kWarmUpFrames = 60;    // past the scene's first frames

std::optional<loop::Content> g_content;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// One run of the game on a store of its own in memory, with the physics steps timed apart.
struct Session {
    std::unique_ptr<SettingsStore> store = SettingsStore::CreateInMemory();
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<loop::GameLoop> game;
    Clock::duration physics{};  // spent in physics steps
    Clock::duration frames{};   // spent in whole frames
    std::string error;

    explicit Session(bool content) {
        SettingsStore::SetCurrent(store.get());
        if (content) {
            engine = std::make_unique<engine::Engine>(g_content->build, g_content->knows);
            engine::SetTemplateBuilder(g_content->buildTemplate);
        } else {
            engine = std::make_unique<engine::Engine>(
                [](std::string_view, engine::World& w, int slot) {
                    w.AttachRoots({}, slot);
                    return std::string();
                },
                [](std::string_view) { return true; });
        }
        auto step = engine->hooks().simulate;
        engine->hooks().simulate = [this, step](float dt) {
            const auto t0 = Clock::now();
            step(dt);
            physics += Clock::now() - t0;
        };
        game = std::make_unique<loop::GameLoop>(*engine);
    }
    ~Session() {
        game.reset();
        engine.reset();
        SettingsStore::SetCurrent(nullptr);
    }

    void Frame() {
        const auto t0 = Clock::now();
        game->RunFrame(kFrame);
        frames += Clock::now() - t0;
    }
    void Reset() { physics = frames = {}; }

    scenario::GameAccess Access() {
        scenario::GameAccess a = game->Access(kFrame);
        a.runFrame = [this] { Frame(); };
        return a;
    }
};

void BM_EmptyFrame(benchmark::State& state) {
    Session s(false);
    if (auto e = s.engine->scenes().LoadNow("Empty"); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i)
        s.Frame();
    for (auto _ : state)
        s.Frame();
}

void BM_Level10Minute(benchmark::State& state) {
    double simulated = 0, logic = 0, physics = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Session>(true);
        using namespace ProgressKeys;
        Vehicle.Set(1);
        modeSelect.Set(1);
        Level.Set(10);
        UnlockedLevel.Set(10);
        info.Set(1);  // a later visit: no countdown
        if (auto e = s->engine->scenes().LoadNow("GamePlay"); !e.empty()) {
            state.SkipWithError(e.c_str());
            return;
        }
        for (int i = 0; i < kWarmUpFrames; ++i)
            s->Frame();
        scenario::ScenarioScript script;
        std::ostringstream args;
        args << "autodrive " << kMinute << "\n";
        scenario::ParseScenario("bench", args.str(), script);
        std::ostringstream sink;
        scenario::ScenarioPlayer player(std::move(script), s->Access(), sink);
        s->Reset();
        state.ResumeTiming();

        std::string failure;
        player.Run(failure);

        state.PauseTiming();
        if (!failure.empty() || s->engine->scenes().activeSceneName() != "GamePlay") {
            state.SkipWithError(("the minute did not stay in the level: " + failure).c_str());
            return;
        }
        simulated += kMinute;
        frames += static_cast<long>(kMinute / kFrame + 0.5);
        logic += Seconds(s->frames - s->physics);
        physics += Seconds(s->physics);
        s.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s"] = simulated;
    state.counters["logic_ms_per_frame"] = 1e3 * logic / static_cast<double>(frames);
    state.counters["physics_ms_per_frame"] = 1e3 * physics / static_cast<double>(frames);
}

// Keeps the wall time and counters of each benchmark next to the usual console output.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            seconds[name] = run.real_accumulated_time;
            iterations[name] = static_cast<double>(run.iterations);
            for (const auto& [key, counter] : run.counters)
                counters[name][key] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;  // wall time of all iterations
    std::map<std::string, double> iterations;
    std::map<std::string, std::map<std::string, double>> counters;
};

}  // namespace
}  // namespace od

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    od::RegisterEverything();
    od::scenario::RegisterCoreScenarioCommands();
    od::scenario::RegisterCourseScenarioCommands();
    std::string error;
    od::g_content = od::OpenContent("", argv[0], error);
    if (!od::g_content) {
        std::fprintf(stderr, "content: %s\n", error.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark(od::kEmptyName, od::BM_EmptyFrame)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->MinTime(1);
    benchmark::RegisterBenchmark(od::kLevelName, od::BM_Level10Minute)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    od::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& counters = reporter.counters[od::kLevelName];
    const double wall = reporter.seconds[od::kLevelName];
    const double empties = reporter.iterations[od::kEmptyName];
    const double empty = empties > 0 ? 1e3 * reporter.seconds[od::kEmptyName] / empties : 0;
    if (wall > 0 && counters.count("simulated_s")) {
        std::printf("level 10: %.1f simulated seconds per wall second\n",
                    counters["simulated_s"] / wall);
        std::printf("per frame: game logic without physics %.3f ms",
                    counters["logic_ms_per_frame"]);
        if (empty > 0)
            std::printf(" = %.1f x an empty frame (%.4f ms)",
                        counters["logic_ms_per_frame"] / empty, empty);
        std::printf(", physics %.3f ms\n", counters["physics_ms_per_frame"]);
    }
    benchmark::Shutdown();
    return 0;
}
