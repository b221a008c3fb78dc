#pragma once

#include <functional>
#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneDirector.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"

namespace od::engine {

// One running game: the world, its clocks, routines and scene loads, and the frame algorithm
// that drives them. While it exists it is the engine the platform functions act on.
class Engine {
public:
    // What the backends plug in; every hook is optional.
    struct Hooks {
        std::function<void(float step)> simulate;  // physics: integrate, then notify (physics())
        std::function<void()> sampleInput;
        std::function<void()> dispatchUi;          // queued button presses and drags
        std::function<void()> render;
        std::function<void()> endOfFrame;
    };

    Engine(SceneDirector::Builder builder, std::function<bool(std::string_view)> knowsScene);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Runs one frame at real time `realNow` (seconds since the engine started).
    void RunFrame(double realNow);

    World& world() { return world_; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneDirector& scenes() { return director_; }
    Hooks& hooks() { return hooks_; }
    PhysicsWorld& physics() { return physics_; }

private:
    Clock clock_;
    PhysicsWorld physics_;  // outlives the world, whose colliders leave it on the way out
    World world_;
    Scheduler scheduler_{clock_};
    SceneDirector director_;
    Hooks hooks_;
    Engine* previous_ = nullptr;
};

}  // namespace od::engine
