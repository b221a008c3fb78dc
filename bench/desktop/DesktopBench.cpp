// What a frame of the desktop player costs, game and picture together, and how many draw calls
// it makes, on the display there is (Xvfb's software renderer on a server), against an empty
// frame (clear and swap) measured in the same run. At the end, per scene: the median of every
// measured frame of every repetition and the most draw calls any one frame made, also as
// KEY=VALUE lines (level10_frame_ms=, level10_draw_calls_max=). process_cpu_ms counts the CPU
// time of every thread, the software renderer's too: the work of a frame, which a busy machine
// does not change as much as the frame's time. No goal: the numbers are for people.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Assets.h"
#include "backends/desktop/DesktopGame.h"
#include "backends/desktop/DesktopInput.h"
#include "backends/desktop/DesktopWindow.h"
#include "backends/desktop/FrameRenderer.h"
#include "backends/loop/GameLoop.h"
#include "boot/Boot.h"
#include "engine/fx/EffectPool.h"
#include "engine/host/Engine.h"
#include "engine/scene/TemplateHook.h"
#include "engine/store/SettingsStore.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "progress/ProgressKeys.h"

namespace od {
namespace {

namespace fs = std::filesystem;
using desktop::DesktopGame;

constexpr const char* kEmpty = "EmptyFrame";
constexpr double kFrame = 1.0 / 60;
constexpr int kProps = 400;

desktop::DesktopWindow* g_window = nullptr;
desktop::FrameRenderer* g_renderer = nullptr;
std::optional<loop::Content> g_content;
fs::path g_folder;

// A world built in code: an empty one (the baseline), or a field of boxes and pillars under a
// chase-height camera with a HUD, standing in for a level's load on the renderer.
std::string BuildInCode(std::string_view name, engine::World& w, int slot) {
    std::vector<SceneObject*> roots;
    auto object = [&](std::string n, SceneObject* parent = nullptr) {
        SceneObject* o = w.CreateDetached(std::move(n));
        if (parent)
            o->transform().SetParent(&parent->transform(), false);
        else
            roots.push_back(o);
        return o;
    };
    auto add = [&](SceneObject* o, auto component) {
        using T = typename decltype(component)::element_type;
        return static_cast<T*>(w.AddDetachedComponent(*o, std::move(component)));
    };
    if (name == "Props") {
        SceneObject* camera = object("Camera");
        add(camera, std::make_unique<Camera>());
        camera->transform().setLocalPosition({0, 4, -12});
        camera->transform().setLocalEulerAngles({12, 0, 0});
        for (int i = 0; i < kProps; ++i) {
            SceneObject* prop = object("Prop");
            auto* filter = add(prop, std::make_unique<MeshFilter>());
            filter->shape = i % 4 == 0 ? PrimitiveShape::Cylinder : PrimitiveShape::Box;
            add(prop, std::make_unique<MeshRenderer>())->color = {0.8f, 0.3f + 0.001f * i, 0.2f, 1};
            prop->transform().setLocalPosition(
                {static_cast<float>(i % 20) * 3 - 30, 0.5f, static_cast<float>(i / 20) * 3});
        }
        SceneObject* canvas = object("Canvas");
        add(canvas, std::make_unique<Canvas>());
        for (int i = 0; i < 12; ++i) {
            SceneObject* label = object("Label", canvas);
            auto* r = add(label, std::make_unique<RectTransform>());
            r->anchoredPosition = {static_cast<float>(i % 4) * 150 - 225,
                                   static_cast<float>(i / 4) * 120 - 120};
            add(label, std::make_unique<Image>())->color = {0.1f, 0.1f, 0.1f, 0.6f};
            add(label, std::make_unique<Text>())->text = "Score " + std::to_string(i * 10);
        }
    }
    w.AttachRoots(roots, slot);
    return {};
}

// One run of the game in the window, on a store of its own.
struct Session {
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<loop::GameLoop> game;
    desktop::DesktopInput input{false};
    std::unique_ptr<DesktopGame> desk;
    std::string error;

    Session(const std::string& scene, bool content,
            const std::vector<std::pair<IntKey, int>>& keys) {
        const fs::path data = g_folder / scene;
        fs::remove_all(data);
        fs::create_directories(data);
        OpenResult opened = SettingsStore::Open(data);
        store = std::move(opened.store);
        if (!store) {
            error = opened.error;
            return;
        }
        SettingsStore::SetCurrent(store.get());
        for (const auto& [key, value] : keys)
            key.Set(value);
        if (content) {
            engine = std::make_unique<engine::Engine>(g_content->build, g_content->knows);
            engine::SetTemplateBuilder(g_content->buildTemplate);
        } else {
            engine = std::make_unique<engine::Engine>(BuildInCode,
                                                      [](std::string_view) { return true; });
        }
        game = std::make_unique<loop::GameLoop>(*engine);
        desk = std::make_unique<DesktopGame>(*engine, *game, *g_window, *g_renderer, input);
        error = engine->scenes().LoadNow(scene);
    }
    ~Session() {
        desk.reset();
        game.reset();
        engine.reset();
        if (store) store->Close();
        SettingsStore::SetCurrent(nullptr);
    }
};

// Every measured frame of one benchmark over all its repetitions: the time of each, and the
// most draw calls any one made.
struct FrameLog {
    std::vector<double> ms;
    int mostDrawCalls = 0;
    double drawCalls = 0;  // summed
};
std::map<std::string, FrameLog> g_frames;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// CPU time of the whole process, every thread's (the software renderer's among them), in s.
double ProcessSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void Frames(benchmark::State& state, const std::string& name, const std::string& scene,
            bool content, const std::vector<std::pair<IntKey, int>>& keys = {},
            const std::function<void()>& beforeFrame = nullptr) {
    Session s(scene, content, keys);
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    // Past the first frames' uploads and the screens' start-up.
    for (int i = 0; i < 30; ++i)
        s.desk->RunFrame(kFrame);
    FrameLog& log = g_frames[name];
    std::vector<double> ms;
    double draws = 0;
    int most = 0;
    const double cpuBefore = ProcessSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (beforeFrame) beforeFrame();
        s.desk->RunFrame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        const int n = g_renderer->drawCalls();
        draws += n;
        most = std::max(most, n);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = draws / frames;
    state.counters["draw_calls_max"] = most;
    state.counters["frame_ms_median"] = Median(ms);
    // Rendering threads included: the work a frame costs, whatever else the machine runs.
    state.counters["process_cpu_ms"] = (ProcessSeconds() - cpuBefore) * 1000 / frames;
    log.ms.insert(log.ms.end(), ms.begin(), ms.end());
    log.mostDrawCalls = std::max(log.mostDrawCalls, most);
    log.drawCalls += draws;
}

void BM_EmptyFrame(benchmark::State& state) {
    Frames(state, kEmpty, "Empty", false);
}
void BM_Props(benchmark::State& state) {
    Frames(state, "Props400", "Props", false);
}
// The props with the effect pool full, in front of the camera: every puff a frame's smoke of a
// second's age spread, every skid segment on the ground: the most the effects can ever draw.
void BM_PropsFullEffects(benchmark::State& state) {
    using engine::EffectPool;
    Frames(state, "Props400FullEffects", "Props", false, {}, [] {
        EffectPool& pool = EffectPool::Global();
        const double now = Time::time();
        for (int i = 0; i < EffectPool::kPuffs; ++i) {
            EffectPool::Puff p;
            p.kind = i % 8 == 0 ? engine::PuffKind::Spark
                                : (i % 2 ? engine::PuffKind::Smoke : engine::PuffKind::Dust);
            p.origin = {static_cast<float>(i % 16) - 8, 0.2f, static_cast<float>(i % 24)};
            p.velocity = {0, 1, 2};
            p.color = {0.85f, 0.85f, 0.87f, 0.4f};
            p.life = 1.2f;
            p.size = 0.4f;
            pool.Emit(p, now - 0.001 * (i % 1000));
        }
        for (int i = 0; i < EffectPool::kSkids; ++i) {
            const Vector3 a{static_cast<float>(i % 32) * 0.5f - 8, 0.02f,
                            static_cast<float>(i / 32) * 0.3f};
            pool.Skid(a, a + Vector3{0, 0, 0.3f}, 0.8f, now);
        }
    });
}
void BM_MainMenu(benchmark::State& state) {
    Frames(state, "MainMenu", "Main Menu", true);
}
void BM_Level10(benchmark::State& state) {
    // Level 10 in the first car, past the first visit's information panel.
    using namespace ProgressKeys;
    Frames(state, "Level10", "GamePlay", true,
           {{Level, 10}, {modeSelect, 1}, {info, 1}, {Vehicle, 1}});
}

BENCHMARK(BM_EmptyFrame)->Name(kEmpty)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_Props)->Name("Props400")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PropsFullEffects)
    ->Name("Props400FullEffects")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(BM_MainMenu)->Name("MainMenu")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace od

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    od::desktop::DesktopWindow window({1280, 720, false, false});
    if (!window.error().empty()) {
        std::fprintf(stderr,
                     "bench_desktop needs a display (%s); on a server: xvfb-run -a -s "
                     "\"-screen 0 1280x720x24\" bench_desktop\n",
                     window.error().c_str());
        return 1;
    }
    od::desktop::FrameRenderer renderer;
    if (!renderer.error().empty()) {
        std::fprintf(stderr, "renderer: %s\n", renderer.error().c_str());
        return 1;
    }
    od::g_window = &window;
    od::g_renderer = &renderer;
    od::RegisterEverything();
    std::string error;
    od::g_content = od::OpenContent("", argv[0], error);
    if (!od::g_content) {
        std::fprintf(stderr, "content: %s\n", error.c_str());
        return 1;
    }
    if (od::g_content->knows("GamePlay"))
        benchmark::RegisterBenchmark("Level10", od::BM_Level10)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(2);
    std::string folder =
        (std::filesystem::temp_directory_path() / "overdrive-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    od::g_folder = folder;

    benchmark::RunSpecifiedBenchmarks();
    // Over every measured frame of every repetition: the median frame and the busiest one's
    // draw calls, plainly, then the same as KEY=VALUE lines for scripts.
    const double empty = od::Median(od::g_frames[od::kEmpty].ms);
    for (const auto& [name, log] : od::g_frames) {
        if (name == od::kEmpty || log.ms.empty()) continue;
        const double median = od::Median(log.ms);
        std::printf("%-10s median frame %6.2f ms", name.c_str(), median);
        if (empty > 0) std::printf(" = %5.2f x an empty frame", median / empty);
        std::printf(", draw calls at most %d (%.1f on average) over %zu frames\n",
                    log.mostDrawCalls, log.drawCalls / static_cast<double>(log.ms.size()),
                    log.ms.size());
    }
    for (const auto& [name, log] : od::g_frames) {
        if (log.ms.empty()) continue;
        std::string key = name;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::printf("%s_frame_ms=%.3f\n%s_draw_calls_max=%d\n", key.c_str(), od::Median(log.ms),
                    key.c_str(), log.mostDrawCalls);
    }
    std::filesystem::remove_all(od::g_folder);
    return 0;
}
