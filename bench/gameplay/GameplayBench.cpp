// What a minute of the hardest level costs headless: level 10 of "GamePlay" with every object of
// the scene, the physics and the game logic, the autopilot driving, for one simulated minute;
// reported as simulated seconds per wall second, per frame with the physics steps taken out
// (the game logic and the engine's frame around it), the engine's physics step against Bullet's
// own step inside it, and the whole frame with 200 and 800 resting props placed away from the
// route against the frame without them, all measured in the same run.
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
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/TemplateHook.h"
#include "engine/store/SettingsStore.h"
#include "platform/BoxCollider.h"
#include "platform/Objects.h"
#include "platform/Physics.h"
#include "platform/RigidBody.h"
#include "progress/ProgressKeys.h"

namespace od {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kEmptyName = "EmptyFrame";
constexpr const char* kLevelName = "Level10Minute";
constexpr double kFrame = 1.0 / 60;  // s: the headless runner's default frame
constexpr double kMinute = 60;       // simulated s per iteration
constexpr int kWarmUpFrames = 60;    // past the scene's first frames
constexpr int kSettleFrames = 240;   // props dropped on the ground come to rest and sleep
constexpr float kPropsOffRoute = 60; // m from every coin, finish and the car's start

std::optional<loop::Content> g_content;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// One run of the game on a store of its own in memory, with the physics steps timed apart.
struct Session {
    // Declared first, so it is destroyed after the other members; the destructor has by then
    // dropped the game and the engine and cleared the current store.
    std::unique_ptr<SettingsStore> store = SettingsStore::CreateInMemory();
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<loop::GameLoop> game;
    Clock::duration physics{};  // spent in physics steps
    // Bullet's counter is a running total that Reset() does not clear, so the value at the start
    // of the timed part is kept and subtracted in Bullet().
    double bulletBefore = 0;    // Bullet's own stepping before the timed part, s
    Clock::duration frames{};   // spent in whole frames
    std::string error;

    // The store becomes current before the engine is built. With content the scenes and templates
    // come from g_content, which main must have filled; without it each scene name loads as an
    // empty scene.
    explicit Session(bool content) {
        SettingsStore::SetCurrent(store.get());
        if (content) {
            engine = std::make_unique<engine::Engine>(g_content->build, g_content->knows);
            engine::SetTemplateBuilder(g_content->buildTemplate);
        } else {
            engine = std::make_unique<engine::Engine>(
                [](std::string_view, engine::World& w, int slot) {
                    // No roots: the baseline frame holds no scene objects, only what the engine
                    // and the loop do by themselves.
                    w.AttachRoots({}, slot);
                    return std::string();
                },
                [](std::string_view) { return true; });
        }
        // The hook is copied out before it is replaced, and the wrapper calls the copy; calling
        // through hooks().simulate inside the wrapper would call the wrapper itself without end.
        // The wrapper adds to this session's physics time, so the Session has to stay at its
        // address while the engine lives.
        auto step = engine->hooks().simulate;
        engine->hooks().simulate = [this, step](float dt) {
            const auto t0 = Clock::now();
            step(dt);
            physics += Clock::now() - t0;
        };
        game = std::make_unique<loop::GameLoop>(*engine);
    }
    // The game loop was built on a reference to the engine, so it goes first. The store stays
    // current until the engine is gone, for whatever the engine's teardown still reads or writes.
    ~Session() {
        game.reset();
        engine.reset();
        SettingsStore::SetCurrent(nullptr);
    }

    // Time in the simulate hook during the frame is counted here as well as in physics, which is
    // why the game logic's share is later taken as frames minus physics.
    void Frame() {
        const auto t0 = Clock::now();
        game->RunFrame(kFrame);
        frames += Clock::now() - t0;
    }
    // Call this after the warm-up and just before the timed part, or the earlier frames count
    // towards the per-frame figures.
    void Reset() {
        physics = frames = {};
        bulletBefore = engine->physics().bulletSeconds();
    }
    double Bullet() const { return engine->physics().bulletSeconds() - bulletBefore; }

    // Resting boxes on the ground, on a grid far from the route: what a scene full of props
    // costs when nothing comes near them. Returns how many found a place.
    int PlaceProps(int count) {
        // Points to keep away from: the named route objects and whatever already has a RigidBody,
        // so the props neither block the car nor touch bodies that may move.
        std::vector<Vector3> route;
        engine->world().Visit(false, [&](SceneObject& o) {
            const std::string& n = o.name();
            if (n == "Coin" || n == "Finish" || n == "Start Line" || n == "Car" ||
                o.GetComponent<RigidBody>())
                route.push_back(o.transform().position());
            return true;
        });
        int placed = 0;
        // Square rings around the origin, 3 m from one grid line to the next, growing outwards
        // until enough props are placed. The last ring is 199, so the search ends 597 m out and
        // the result can be less than count.
        for (int ring = 1; ring < 200 && placed < count; ++ring) {
            for (int i = -ring; i <= ring && placed < count; ++i) {
                // Each i gives one cell on each of the ring's four sides; for ring 2 and i = 1
                // these are (1, -2), (1, 2), (-2, 1) and (2, 1), the last at x = 6 m, z = 3 m.
                for (const auto& [gx, gz] : {std::pair{i, -ring}, std::pair{i, ring},
                                            std::pair{-ring, i}, std::pair{ring, i}}) {
                    if (placed >= count) break;
                    const Vector3 at{gx * 3.0f, 0, gz * 3.0f};
                    bool far = true;
                    // Height is left out on both sides, so a bridge or a hill does not make a
                    // place count as farther from the route than it is on the map.
                    for (const Vector3& r : route)
                        far = far && (Vector3{r.x, 0, r.z} - at).magnitude() > kPropsOffRoute;
                    RaycastHit hit;
                    // The ray starts 300 m up and reaches down to y = -300. A place is passed over
                    // when there is nothing below it or when the ground slopes more than about 18
                    // degrees (normal.y under 0.95), where a box might slide instead of coming to
                    // rest.
                    if (!far || !Physics::Raycast(at + Vector3{0, 300, 0}, {0, -1, 0}, hit, 600) ||
                        hit.normal.y < 0.95f)
                        continue;
                    SceneObject* prop = CreateObject("Prop");
                    // The box is 0.5 m high, so with its centre 0.3 m above the hit it starts 0.05
                    // m clear of level ground and has only a short drop to settle.
                    prop->transform().setPosition(hit.point + Vector3{0, 0.3f, 0});
                    prop->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
                    prop->AddComponent<RigidBody>()->mass = 10;
                    ++placed;
                }
            }
        }
        return placed;
    }
    // How many of the props are asleep now.
    int PropsAsleep() {
        // Props are recognised by the name PlaceProps gives them, so the two must be changed
        // together.
        int asleep = 0;
        engine->world().Visit(false, [&](SceneObject& o) {
            if (o.name() == "Prop")
                if (auto* b = o.GetComponent<RigidBody>(); b && b->IsSleeping()) ++asleep;
            return true;
        });
        return asleep;
    }

    // The player's frames are sent through Frame() instead of the loop's own call, otherwise a
    // scripted run would leave the frame time at zero. The returned access points back to this
    // session, which must exist for as long as the player runs.
    scenario::GameAccess Access() {
        scenario::GameAccess a = game->Access(kFrame);
        a.runFrame = [this] { Frame(); };
        return a;
    }
};

// The warm-up runs before the timing loop, and one iteration is one frame; main divides the
// level's logic time by this frame's time.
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

// The argument is the number of resting props. Each iteration builds a whole new session with
// timing paused, so loading, settling and teardown stay out of the wall time and no iteration
// starts from the state the last one left.
void BM_Level10Minute(benchmark::State& state) {
    const int props = static_cast<int>(state.range(0));
    double simulated = 0, logic = 0, physics = 0, bullet = 0;
    long frames = 0;
    int asleepBefore = 0, asleepAfter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Session>(true);
        using namespace ProgressKeys;
        // The keys are set after the Session has made its own store current and before the scene
        // loads, so that the level starts with them.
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
        if (props > 0) {
            // Fewer props than asked for would give a cost under the wrong label, so the run is
            // reported as an error instead.
            if (s->PlaceProps(props) < props) {
                state.SkipWithError("no room for the props away from the route");
                return;
            }
            // 240 frames of 1/60 s are 4 simulated seconds; the asleep counts before and after the
            // minute show whether the props really were at rest.
            for (int i = 0; i < kSettleFrames; ++i)
                s->Frame();
            asleepBefore = s->PropsAsleep();
        }
        scenario::ScenarioScript script;
        std::ostringstream args;
        // The script is a single command, "autodrive 60".
        args << "autodrive " << kMinute << "\n";
        scenario::ParseScenario("bench", args.str(), script);
        std::ostringstream sink;
        scenario::ScenarioPlayer player(std::move(script), s->Access(), sink);
        s->Reset();
        state.ResumeTiming();

        std::string failure;
        player.Run(failure);

        state.PauseTiming();
        // Ending in another scene would mean that part of the minute measured something else, so
        // that counts as a failure even when the player reports none.
        if (!failure.empty() || s->engine->scenes().activeSceneName() != "GamePlay") {
            state.SkipWithError(("the minute did not stay in the level: " + failure).c_str());
            return;
        }
        if (props > 0) asleepAfter = s->PropsAsleep();
        simulated += kMinute;
        // Worked out from the times, not counted: 60 / (1/60) is 3600, and the added 0.5 keeps the
        // cast from cutting a quotient just below that to 3599. Three iterations give 10800.
        frames += static_cast<long>(kMinute / kFrame + 0.5);
        logic += Seconds(s->frames - s->physics);
        physics += Seconds(s->physics);
        bullet += s->Bullet();
        // Destroyed while timing is paused, so the teardown is not part of the minute.
        s.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s"] = simulated;
    // Both asleep counts are those of the last iteration, while the times are sums over all of
    // them.
    state.counters["props_asleep_before"] = asleepBefore;
    state.counters["props_asleep_after"] = asleepAfter;
    // Seconds to milliseconds, shared out over the frames: 5.4 s of logic in 10800 frames is 0.5
    // ms per frame.
    state.counters["logic_ms_per_frame"] = 1e3 * logic / static_cast<double>(frames);
    state.counters["physics_ms_per_frame"] = 1e3 * physics / static_cast<double>(frames);
    state.counters["bullet_ms_per_frame"] = 1e3 * bullet / static_cast<double>(frames);
}

// Keeps the wall time and counters of each benchmark next to the usual console output.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregates such as means are skipped, as are failed runs; main sees a failed run as
            // a missing entry and prints nothing for it.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // The key is the name and the arguments alone, as in "Level10Minute/200". The
            // library's full run name also carries suffixes for the iterations and real time,
            // which main's lookups would not match.
            const std::string name = run.run_name.function_name +
                                     (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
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
    // A fixed count instead of a minimum time, as one iteration is already a whole minute: each of
    // the three prop counts simulates 180 s.
    benchmark::RegisterBenchmark(od::kLevelName, od::BM_Level10Minute)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3)
        ->Arg(0)
        ->Arg(200)
        ->Arg(800);
    od::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // A benchmark left out by a filter has no entry, and operator[] then gives 0; the check avoids
    // dividing by it. The result is in ms, like the level's counters.
    const double empties = reporter.iterations[od::kEmptyName];
    const double empty = empties > 0 ? 1e3 * reporter.seconds[od::kEmptyName] / empties : 0;
    const std::string level = od::kLevelName;
    auto& counters = reporter.counters[level + "/0"];
    const double wall = reporter.seconds[level + "/0"];
    // Without a successful run of the bare level there is nothing to compare with, so the prop
    // lines below are left out too.
    if (wall > 0 && counters.count("simulated_s")) {
        std::printf("level 10: %.1f simulated seconds per wall second\n",
                    counters["simulated_s"] / wall);
        std::printf("per frame: game logic without physics %.3f ms",
                    counters["logic_ms_per_frame"]);
        if (empty > 0)
            std::printf(" = %.1f x an empty frame (%.4f ms)",
                        counters["logic_ms_per_frame"] / empty, empty);
        std::printf(", physics %.3f ms, of it Bullet's own step %.3f ms\n",
                    counters["physics_ms_per_frame"], counters["bullet_ms_per_frame"]);
        std::printf("logic_us_per_frame=%.2f\n", 1e3 * counters["logic_ms_per_frame"]);
        if (counters["bullet_ms_per_frame"] > 0)
            std::printf("scene_physics_ratio=%.3f\n",
                        counters["physics_ms_per_frame"] / counters["bullet_ms_per_frame"]);
        // Logic and physics add up to the whole frame again. The props are compared on this sum
        // because they may cost time in either part.
        const double bare = counters["logic_ms_per_frame"] + counters["physics_ms_per_frame"];
        for (const char* props : {"200", "800"}) {
            auto& with = reporter.counters[level + "/" + props];
            // Missing when this prop count was filtered out or ended in an error.
            if (!with.count("simulated_s") || bare <= 0) continue;
            const double cost = with["logic_ms_per_frame"] + with["physics_ms_per_frame"];
            std::printf("with %s resting props: logic + physics %.3f ms per frame (%.1f simulated "
                        "seconds per wall second) against %.3f ms without\n",
                        props, cost, with["simulated_s"] / reporter.seconds[level + "/" + props],
                        bare);
            // 1 means that the resting props cost nothing; 1.5 ms with them against 1.2 ms without
            // prints 1.250.
            std::printf("props%s_cost_ratio=%.3f\n", props, cost / bare);
        }
    }
    benchmark::Shutdown();
    return 0;
}
