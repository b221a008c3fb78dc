// What the engine's physics costs on top of Bullet: one vehicle-sized box driven into a field
// of 200 props (boxes and balls) on the ground, stepped for 3 s through the engine's frame loop,
// against the same bodies stepped through Bullet alone in the same run. A second scene is laid
// out as the game's are: every prop's collider on a child of its body, the bodies under row
// objects, and 600 static boxes (kerbs, walls) two levels down under block objects.
#include <benchmark/benchmark.h>

#include "support/MedianReporter.h"
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "platform/BoxCollider.h"
#include "platform/RigidBody.h"
#include "platform/SphereCollider.h"

namespace od {
namespace {

constexpr const char* kRawName = "RawBulletSteps";
constexpr const char* kFramesName = "EngineFrames";
constexpr const char* kStepsName = "EnginePhysicsSteps";
constexpr const char* kRawNestedName = "RawBulletStepsStaticScene";
constexpr const char* kNestedName = "EnginePhysicsStepsNested";
constexpr int kStatics = 600;  // static boxes of the second scene
constexpr int kPerBlock = 10;
constexpr int kSteps = 150;     // 3 s
constexpr float kStep = 0.02f;  // s
constexpr int kProps = 200;

// One body of the scene, as both sides build it.
struct Prop {
    Vector3 position;
    bool ball;
    float size;  // box edge or ball radius, m
    float mass;  // kg
};

// The one description both sides build from, so that a difference in time comes from the engine
// and not from the scene. The car's front starts at z = -12.8 and the first props stand near z =
// -3, about 0.8 s away at 12 m/s if nothing slowed it.
struct SceneLayout {
    Vector3 groundSize{200, 1, 200};
    Vector3 groundAt{0, -0.5f, 0};
    Vector3 carSize{2, 1.4f, 4.4f};
    Vector3 carAt{0, 0.75f, -15};
    float carMass = 1200;
    Vector3 carVelocity{0, 0, 12};
    std::vector<Prop> props;
    bool nested = false;          // colliders on children, bodies under rows
    std::vector<Vector3> statics; // static 1 m boxes, in blocks of kPerBlock
};

// Uses no random numbers: every call with the same flag gives the same scene, which the comparison
// between the runs depends on.
SceneLayout MakeScene(bool nested = false) {
    SceneLayout s;
    s.nested = nested;
    // Without nested the loop does not run and there are no statics. The boxes stand 0.6 degrees
    // apart on a circle of 70 m, inside the ground's 100 m half width; box 150 is a quarter of the
    // way round, near (0, 0.5, 70).
    for (int i = 0; nested && i < kStatics; ++i) {
        // A ring of kerbs far from the field: they never move and nothing reaches them.
        const float angle = static_cast<float>(i) * 6.2831853f / kStatics;
        s.statics.push_back({70 * std::cos(angle), 0.5f, 70 * std::sin(angle)});
    }
    for (int i = 0; i < kProps; ++i) {
        // Ten rows of 20, 1.1 m apart. The largest box edge is 0.72 m and a ball is 0.7 m across,
        // so no two props overlap at the start. Prop 25 is in row 1, column 5: a box of 0.68 m and
        // 20 kg at (-5, 0.8, -1.9).
        const int row = i / 20, column = i % 20;
        const bool ball = i % 3 == 0;
        const float size = ball ? 0.35f : 0.6f + 0.02f * static_cast<float>(i % 7);
        // Dropped from a little above the ground, so they are still settling when the car comes.
        const Vector3 at{static_cast<float>(column) * 1.1f - 10.5f,
                         0.8f + 0.05f * static_cast<float>(i % 5),
                         static_cast<float>(row) * 1.1f - 3};
        s.props.push_back({at, ball, size, ball ? 5.0f : 20.0f});
    }
    return s;
}

// Bullet multiplies the velocity by (1 - damping)^dt in a step, so this value makes it decay as
// exp(-drag * dt). A drag of 0.05 gives a damping of about 0.0488, and a step of 0.02 s then keeps
// about 99.9% of the speed. Zero or negative drag gives no damping.
btScalar DampingOf(float drag) {
    return drag > 0 ? 1 - std::exp(-drag) : 0;
}

// ---- Bullet alone ---------------------------------------------------------------------------

struct RawWorld {
    // The order of the members matters: the world is built on pointers to the four above it, so
    // they must be constructed before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btTransform> poses;  // read back every step, as a renderer would need them

    // Adds the ground, the car, the props and the statics in the order EngineScene creates them.
    // The nested flag is not looked at: Bullet has no object tree, so its bodies are flat in both
    // scenes.
    explicit RawWorld(const SceneLayout& s) {
        world.setGravity({0, -9.81f, 0});
        // Bullet's box takes half extents, hence the 0.5 here and below. The ground is 1 m thick
        // with its centre at y = -0.5, which puts its top at y = 0.
        Add(std::make_unique<btBoxShape>(btVector3(s.groundSize.x, s.groundSize.y, s.groundSize.z) *
                                         0.5f),
            0, s.groundAt);
        btRigidBody& car = Add(
            std::make_unique<btBoxShape>(btVector3(s.carSize.x, s.carSize.y, s.carSize.z) * 0.5f),
            s.carMass, s.carAt);
        car.setLinearVelocity({s.carVelocity.x, s.carVelocity.y, s.carVelocity.z});
        for (const Prop& p : s.props) {
            std::unique_ptr<btCollisionShape> shape;
            if (p.ball)
                shape = std::make_unique<btSphereShape>(p.size);
            else
                shape = std::make_unique<btBoxShape>(btVector3(p.size, p.size, p.size) * 0.5f);
            Add(std::move(shape), p.mass, p.position);
        }
        for (const Vector3& at : s.statics)
            Add(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), 0, at);
        // Step() writes poses by body index without a check, so this must come after the last
        // Add().
        poses.resize(bodies.size());
    }
    // Bodies and shapes are declared after the world and so are destroyed before it; removing the
    // bodies here keeps the world from holding pointers to freed ones.
    ~RawWorld() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }

    // Mass 0 makes a static body in Bullet, and its inertia stays zero. Bullet keeps plain
    // pointers to the shape and the body, while the two vectors own them; moving the unique_ptrs
    // or growing the vectors does not move the objects, so those pointers and the returned
    // reference stay good.
    btRigidBody& Add(std::unique_ptr<btCollisionShape> shape, float mass, Vector3 at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        // No motion state is given, so the pose is set through m_startWorldTransform and read back
        // from the body itself.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin({at.x, at.y, at.z});
        auto body = std::make_unique<btRigidBody>(info);
        // As the engine sets its bodies up: the same sleep thresholds and default drag.
        body->setSleepingThresholds(0.05f, 0.05f);
        body->setDamping(0, DampingOf(0.05f));
        world.addRigidBody(body.get());
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return *bodies.back();
    }

    void Step() {
        // With 0 as the most substeps Bullet takes the given time as one single step. No remainder
        // is carried over, so each call does the same amount of simulated time as one engine step.
        world.stepSimulation(kStep, 0, kStep);
        for (std::size_t i = 0; i < bodies.size(); ++i)
            poses[i] = bodies[i]->getWorldTransform();
    }
};

// ---- Through the engine ---------------------------------------------------------------------

struct EngineScene {
    // Set by the scene builder and owned by the world, so it is null until LoadNow has run and
    // must not be used after the engine is gone.
    RigidBody* car = nullptr;
    std::unique_ptr<engine::Engine> engine;
    double realTime = 0;

    // The builder refers to the layout and to this object by reference, so the layout has to exist
    // whenever a scene is built; here that is inside the constructor, through LoadNow.
    explicit EngineScene(const SceneLayout& s) {
        engine = std::make_unique<engine::Engine>(
            [&](std::string_view, engine::World& w, int slot) {
                std::vector<SceneObject*> roots;
                // Lists each new object as a root. Whoever then gives it a parent must take it off
                // the list again, as the nested props do.
                auto object = [&](const char* name, Vector3 at) -> SceneObject& {
                    SceneObject* o = w.CreateDetached(name);
                    o->transform().setLocalPosition(at);
                    roots.push_back(o);
                    return *o;
                };
                auto box = [&](SceneObject& o, Vector3 size) {
                    auto* c = static_cast<BoxCollider*>(
                        w.AddDetachedComponent(o, std::make_unique<BoxCollider>()));
                    c->size = size;
                };
                auto body = [&](SceneObject& o, float mass) {
                    auto* b = static_cast<RigidBody*>(
                        w.AddDetachedComponent(o, std::make_unique<RigidBody>()));
                    b->mass = mass;
                    return b;
                };
                box(object("ground", s.groundAt), s.groundSize);
                SceneObject& c = object("car", s.carAt);
                box(c, s.carSize);
                car = body(c, s.carMass);
                // Holds the prop rows first and then the blocks of statics; its last element is
                // the parent in use.
                std::vector<SceneObject*> rows;
                for (std::size_t i = 0; i < s.props.size(); ++i) {
                    const Prop& p = s.props[i];
                    // Nested: rows of 20 at the origin, the body one level down, its shape below.
                    if (s.nested && i % 20 == 0) rows.push_back(&object("row", {}));
                    SceneObject* holder = &object("prop", p.position);
                    SceneObject* shape = holder;
                    if (s.nested) {
                        // Removes the right object only because object() has just put the holder
                        // at the end of the list.
                        roots.pop_back();  // the prop itself is no root
                        holder->transform().SetParent(&rows.back()->transform(), false);
                        // Made without object(), so it never enters the root list. The collider
                        // goes on this child while the body goes on the holder, so the engine has
                        // to find the shape below its body.
                        shape = w.CreateDetached("shape");
                        shape->transform().SetParent(&holder->transform(), false);
                    }
                    if (p.ball) {
                        auto* sc = static_cast<SphereCollider*>(
                            w.AddDetachedComponent(*shape, std::make_unique<SphereCollider>()));
                        sc->radius = p.size;
                    } else {
                        box(*shape, {p.size, p.size, p.size});
                    }
                    body(*holder, p.mass);
                }
                // 60 blocks of 10, each static as block, kerb and face, with the collider on the
                // face. None gets a RigidBody, the counterpart of mass 0 in RawWorld. In the flat
                // scene the list is empty and nothing is made.
                for (std::size_t i = 0; i < s.statics.size(); ++i) {
                    if (i % kPerBlock == 0) rows.push_back(&object("block", {}));
                    SceneObject* kerb = w.CreateDetached("kerb");
                    kerb->transform().SetParent(&rows.back()->transform(), false);
                    SceneObject* face = w.CreateDetached("face");
                    face->transform().SetParent(&kerb->transform(), false);
                    kerb->transform().setLocalPosition(s.statics[i]);
                    box(*face, {1, 1, 1});
                }
                // The tree is complete before it is handed over, and only the parentless objects
                // are passed; the rest come along as their children.
                w.AttachRoots(roots, slot);
                return std::string();
            },
            [](std::string_view) { return true; });
        engine->scenes().LoadNow("field");
        // Has to follow LoadNow, which runs the builder that sets car.
        car->setVelocity(s.carVelocity);
    }

    // One frame holding exactly one physics step.
    void Frame() { engine->RunFrame(realTime += kStep); }
    // The physics step alone, without the rest of a frame, so that the two engine benchmarks tell
    // the cost of the step from that of the frame around it.
    void Step() { engine->physics().Step(kStep); }
};

// One iteration is 150 steps in a newly built world. Building and destroying happen with timing
// paused, and every iteration sees the same fall and crash instead of a field that is already at
// rest. World needs a constructor that takes a SceneLayout.
template <class World, class Stepper>
void Run(benchmark::State& state, Stepper step, bool nested = false) {
    const SceneLayout params = MakeScene(nested);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(params);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            step(*world);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

void BM_Raw(benchmark::State& state) {
    Run<RawWorld>(state, [](RawWorld& w) { w.Step(); });
}
void BM_EngineFrames(benchmark::State& state) {
    Run<EngineScene>(state, [](EngineScene& s) { s.Frame(); });
}
void BM_EngineSteps(benchmark::State& state) {
    Run<EngineScene>(state, [](EngineScene& s) { s.Step(); });
}

// Measured apart from BM_Raw because the 600 static boxes cost Bullet time too; dividing the
// nested engine run by the flat raw run would charge them to the engine.
void BM_RawStatic(benchmark::State& state) {
    Run<RawWorld>(state, [](RawWorld& w) { w.Step(); }, true);
}
void BM_EngineNested(benchmark::State& state) {
    Run<EngineScene>(state, [](EngineScene& s) { s.Step(); }, true);
}

// Five repetitions each, so that the medians main compares are not decided by one disturbed run.
BENCHMARK(BM_Raw)->Name(kRawName)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFrames)->Name(kFramesName)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSteps)->Name(kStepsName)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStatic)->Name(kRawNestedName)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineNested)->Name(kNestedName)->Repetitions(5)->Unit(benchmark::kMillisecond);


}  // namespace
}  // namespace od

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    od::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double raw = reporter.Median(od::kRawName);
    // Both flat engine runs are divided by the same raw run. If a filter left that out there is
    // nothing to divide by, and no ratio is printed.
    if (raw > 0) {
        for (const char* name : {od::kFramesName, od::kStepsName}) {
            // An engine benchmark that did not run is passed over instead of being printed with a
            // ratio that means nothing.
            if (reporter.medians.count(name) == 0) continue;
            std::printf("%s / %s = %.3f (goal for whole frames: at most 1.25)\n", name,
                        od::kRawName, reporter.Median(name) / raw);
        }
    }
    // The nested scene has its own baseline, so this ratio is printed even when the flat
    // benchmarks were filtered out.
    if (const double raw2 = reporter.Median(od::kRawNestedName); raw2 > 0 &&
                                                                 reporter.medians.count(od::kNestedName)) {
        std::printf("%s / %s = %.3f (bodies under parents, 600 static boxes)\n", od::kNestedName,
                    od::kRawNestedName, reporter.Median(od::kNestedName) / raw2);
    }
    benchmark::Shutdown();
    return 0;
}
