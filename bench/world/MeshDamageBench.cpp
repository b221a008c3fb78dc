// What one mesh-damage hit costs: a head-on hit on a car-sized body whose mesh has 1,000,
// 100,000 or 1,000,000 vertices spread over its surface, against one pass that reads and
// writes a vertex array of the same size (a plain copy loop), measured in the same run. The
// mesh's own bounds recalculation, which every hit ends with, is measured on its own too.
#include <benchmark/benchmark.h>

#include "support/MedianReporter.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boot/Boot.h"
#include "engine/core/LogSink.h"
#include "engine/host/Engine.h"
#include "platform/Collision.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/Objects.h"
#include "world/MeshDamage.h"

namespace od {
namespace {

constexpr const char* kCopyName = "CopyLoop";
constexpr const char* kHitName = "MeshDamageHit";
constexpr const char* kBoundsName = "MeshBoundsOnly";
constexpr Vector3 kBodySize{1.7f, 1.4f, 4};  // m
constexpr float kHitSpeed = 60;              // m/s: full strength

// Vertices spread evenly at random over the surface of the body's box, the same every run.
std::vector<Vector3> SurfaceVertices(std::int64_t count) {
    std::vector<Vector3> out;
    out.reserve(static_cast<std::size_t>(count));
    std::uint64_t seed = 0x9e3779b97f4a7c15ull;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(seed >> 40) / static_cast<float>(1ull << 24);  // 0..1
    };
    const Vector3 h = kBodySize * 0.5f;
    const float areas[3] = {kBodySize.y * kBodySize.z, kBodySize.x * kBodySize.z,
                            kBodySize.x * kBodySize.y};
    const float total = areas[0] + areas[1] + areas[2];
    for (std::int64_t i = 0; i < count; ++i) {
        const float pick = next() * total;
        const float side = next() < 0.5f ? -1.0f : 1.0f;
        const float u = next() * 2 - 1, v = next() * 2 - 1;
        if (pick < areas[0])
            out.push_back({side * h.x, u * h.y, v * h.z});
        else if (pick < areas[0] + areas[1])
            out.push_back({u * h.x, side * h.y, v * h.z});
        else
            out.push_back({u * h.x, v * h.y, side * h.z});
    }
    return out;
}

// A car as the scenes build it: MeshDamage on the root, the dented mesh on its body child.
struct DamageScene {
    std::vector<Vector3> original;
    MeshDamage* damage = nullptr;
    MeshFilter* body = nullptr;
    SceneObject* wall = nullptr;
    double now = 0;
    engine::Engine engine{[this](std::string_view, engine::World& w, int slot) {
                              SceneObject* car = w.CreateDetached("Car");
                              damage = static_cast<MeshDamage*>(
                                  w.AddDetachedComponent(*car, std::make_unique<MeshDamage>()));
                              SceneObject* shell = w.CreateDetached("Body");
                              shell->transform().SetParent(&car->transform(), false);
                              body = static_cast<MeshFilter*>(
                                  w.AddDetachedComponent(*shell, std::make_unique<MeshFilter>()));
                              wall = w.CreateDetached("Wall");
                              w.AttachRoots({car, wall}, slot);
                              return std::string();
                          },
                          [](std::string_view) { return true; }};

    explicit DamageScene(std::int64_t vertices) : original(SurfaceVertices(vertices)) {
        RegisterEverything();
        engine.scenes().LoadNow("damage");
        auto mesh = std::make_shared<Mesh>();
        mesh->setVertices(original);
        mesh->RecalculateBounds();
        body->setSharedMesh(mesh);
        Frame();
    }
    void Frame() { engine.RunFrame(now += 1.0 / 60); }

    // The car drives at the wall ahead: the contact is the middle of its front face.
    Collision Hit() const {
        Collision c;
        c.gameObject = wall;
        c.transform = &wall->transform();
        c.relativeVelocity = {0, 0, -kHitSpeed};
        c.contacts.push_back({{0, 0, kBodySize.z * 0.5f}, {0, 0, -1}});
        return c;
    }
};

void BM_Copy(benchmark::State& state) {
    const std::vector<Vector3> from = SurfaceVertices(state.range(0));
    std::vector<Vector3> to(from.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < from.size(); ++i)
            to[i] = from[i];
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// The part of a hit that is the mesh's own: recalculating its bounds after the write-back.
void BM_Bounds(benchmark::State& state) {
    Mesh mesh;
    mesh.setVertices(SurfaceVertices(state.range(0)));
    for (auto _ : state) {
        mesh.RecalculateBounds();
        benchmark::DoNotOptimize(mesh.bounds());
    }
}

void BM_Hit(benchmark::State& state) {
    DamageScene scene(state.range(0));
    const Collision hit = scene.Hit();
    for (auto _ : state) {
        scene.damage->OnCollisionEntered(hit);
        // Every hit meets the fresh body; the frame carries out the old collider's removal.
        state.PauseTiming();
        scene.body->mesh().setVertices(scene.original);
        scene.Frame();
        engine::LogSink::Global().Clear();
        state.ResumeTiming();
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(100000)->Arg(1000000)->Repetitions(5)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_Copy)->Name(kCopyName)->Apply(Sizes);
BENCHMARK(BM_Hit)->Name(kHitName)->Apply(Sizes);
BENCHMARK(BM_Bounds)->Name(kBoundsName)->Apply(Sizes);


}  // namespace
}  // namespace od

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    od::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [size, copy] : reporter.medians[od::kCopyName]) {
        const double hit = reporter.medians[od::kHitName][size];
        if (copy <= 0 || hit <= 0) continue;
        std::printf("%s / %s at %s vertices = %.3f%s\n", od::kHitName, od::kCopyName, size.c_str(),
                    hit / copy, size == "1000000" ? " (goal: at most 1.5)" : "");
        if (size == "1000000") std::printf("dent_ratio=%.3f\n", hit / copy);
        // Where the time goes: the mesh's bounds recalculation is the mesh's own code.
        if (const double bounds = reporter.medians[od::kBoundsName][size]; bounds > 0) {
            std::printf("  %s / %s = %.3f; the rest of the hit / %s = %.3f\n", od::kBoundsName,
                        od::kCopyName, bounds / copy, od::kCopyName, (hit - bounds) / copy);
        }
    }
    benchmark::Shutdown();
    return 0;
}
