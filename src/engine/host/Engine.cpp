/*
 * Owns the world, clock, scheduler, scene director and physics, and runs them in a fixed order
 * each frame. The constructor makes its own parts current and remembers the engine before it; the
 * destructor puts that one back, so nested engines must be destroyed in reverse order of creation.
 * RunFrame drains pending starts ahead of each update pass, so that pass finds them handled.
 */
#include "engine/host/Engine.h"

#include "engine/fx/EffectPool.h"

namespace od::engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(SceneDirector::Builder builder, std::function<bool(std::string_view)> knowsScene)
    : director_(world_, std::move(builder), std::move(knowsScene)) {
    previous_ = g_current;
    g_current = this;
    Clock::SetCurrent(&clock_);
    World::SetCurrent(&world_);
    Scheduler::SetCurrent(&scheduler_);
    SceneDirector::SetCurrent(&director_);
    PhysicsWorld::SetCurrent(&physics_);
    // This and the world callbacks below capture this, so the engine must stay at one address.
    hooks_.simulate = [this](float step) { physics_.Step(step); };
    // Hiding an object ends its routines for good; destroying a component ends its delayed
    // calls too.
    world_.onComponentDeactivated = [this](Component& c) { scheduler_.StopAll(c); };
    world_.onComponentDestroyed = [this](Component& c) { scheduler_.ForgetOwner(c); };
    // Smoke and skid marks belong to the place they were made in: a new scene starts clean.
    director_.onBeforeUnload = [] { EffectPool::Global().Clear(); };
    EffectPool::Global().Clear();
}

Engine::~Engine() {
    // Done before the current pointers change, so whatever the clearing sets off still finds this
    // engine's parts.
    world_.Clear();
    scheduler_.Clear();
    g_current = previous_;
    Clock::SetCurrent(previous_ ? &previous_->clock_ : nullptr);
    World::SetCurrent(previous_ ? &previous_->world_ : nullptr);
    Scheduler::SetCurrent(previous_ ? &previous_->scheduler_ : nullptr);
    SceneDirector::SetCurrent(previous_ ? &previous_->director_ : nullptr);
    PhysicsWorld::SetCurrent(previous_ ? &previous_->physics_ : nullptr);
}

Engine* Engine::Current() { return g_current; }

void Engine::RunFrame(double realNow) {
    clock_.BeginFrame(realNow);                               // F0
    director_.ActivateReadyAsync(clock_.frameCount());        // F1
    world_.DrainPendingStarts();                              // F2
    // Runs as many steps as the clock grants, possibly none. Physics follows the step updates, so
    // it acts on what they have just set.
    while (clock_.BeginStep()) {                              // F3
        world_.DrainPendingStarts();
        world_.RunStepUpdates();
        if (hooks_.simulate) hooks_.simulate(clock_.fixedDeltaTime());
        clock_.EndStep();
    }
    world_.BeginFrameUpdatePass();                            // F4
    if (hooks_.sampleInput) hooks_.sampleInput();
    if (hooks_.dispatchUi) hooks_.dispatchUi();
    world_.DrainPendingStarts();                              // F5
    world_.RunFrameUpdates();
    scheduler_.ResumeDue();                                   // F6
    scheduler_.RunDueInvokes();                               // F7
    world_.DrainPendingStarts();                              // F8
    world_.RunLateUpdates();
    world_.DrainPendingStarts();                              // F9
    world_.FlushDestroys(clock_.frameTime());
    director_.CarryOutImmediate();
    // Comes after the destroys and the director's work, so it draws the world they leave.
    if (hooks_.render) hooks_.render();
    if (hooks_.endOfFrame) hooks_.endOfFrame();
}

}  // namespace od::engine
