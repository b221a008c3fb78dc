/*
 * Runs coroutine routines and named delayed calls for components, both timed by one Clock. Start
 * resumes a routine at once up to its first wait, and ResumeDue later resumes those whose wait Due
 * accepts; both go through Run, which also deals with exceptions and completion. Ending takes two
 * stages: Finish marks an entry and frees its coroutine, then Compact erases it once no routine is
 * on the stack. Invoke only queues a call, which RunDueInvokes makes in a later frame. The clock's
 * frame has to be advanced before either pass, since waits and deadlines are judged by it.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/time/Clock.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace od::engine {

namespace {
Scheduler* g_current = nullptr;

// Gives null when the handle resolves to null or to something that is not a Component; Callable
// turns both away.
Component* Owner(HandleId id) { return dynamic_cast<Component*>(detail::ResolveHandle(id)); }

// A marked-for-destruction owner keeps its state until the frame ends but gets no callbacks.
bool Callable(const Component* c) { return c && !c->isMarkedForDestroy(); }
}  // namespace

Scheduler* Scheduler::Current() { return g_current; }
void Scheduler::SetCurrent(Scheduler* scheduler) { g_current = scheduler; }

Scheduler::~Scheduler() { Clear(); }

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    if (!routine) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        Log("Routine couldn't be started because the object '" + owner.gameObject().name() +
            "' is inactive");
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner.handle();
    entry->coroutine = routine.release();
    // The entry lives on the heap, so this reference stays valid when the routine starts others
    // and routines_ reallocates.
    Entry& e = *entry;
    routines_.push_back(std::move(entry));
    const RoutineHandle handle{e.id};
    Run(e);  // up to its first wait
    return handle;
}

void Scheduler::Run(Entry& entry) {
    entry.running = true;
    // A depth and not a flag, because routines can start routines: when an inner Run returns, the
    // count drops from 2 to 1 and Compact still leaves the entries alone.
    ++resumeDepth_;
    entry.coroutine.resume();
    --resumeDepth_;
    entry.running = false;
    if (auto error = entry.coroutine.promise().error) {
        entry.coroutine.promise().error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            Log(std::string("Routine ended by an exception: ") + ex.what());
        } catch (...) {
            Log("Routine ended by an exception");
        }
        entry.stopped = true;
    }
    if (entry.stopped || entry.coroutine.done()) Finish(entry);
}

void Scheduler::Finish(Entry& entry) {
    entry.stopped = true;
    // A routine that is on the stack right now (it stopped itself, or hid its own object) is
    // freed once it has suspended.
    if (entry.coroutine && !entry.running) {
        entry.coroutine.destroy();
        entry.coroutine = {};
    }
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!handle) {
        Log("StopRoutine called with an empty routine handle");
        return;
    }
    for (auto& e : routines_) {
        if (e->id == handle.id && !e->stopped) Finish(*e);
    }
    Compact();
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& e : routines_) {
        if (e->owner == owner.handle() && !e->stopped) Finish(*e);
    }
    Compact();
}

bool Scheduler::Due(const Entry& e) const {
    const RoutineWait& w = e.coroutine.promise().wait;
    const auto frame = clock_.frameCount();
    if (frame <= w.frame) return false;  // never in the frame in which the wait began
    switch (w.kind) {
        case RoutineWait::Kind::GameTime:
            // Measured by frame time, not the fixed-step clock. The tolerance lets a deadline of
            // 1.0 s pass at 0.9999995 s, so rounding does not cost an extra frame.
            return clock_.frameTime() >= w.deadline - Clock::kTolerance;
        case RoutineWait::Kind::RealTime:
            return clock_.realtime() >= w.deadline - Clock::kTolerance;
        case RoutineWait::Kind::Until:
            // A condition wait that holds no condition counts as met.
            return !w.until || w.until();
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::None:
            return true;
    }
    return false;
}

void Scheduler::ResumeDue() {
    // By index: routines started during this pass are appended and are never due yet.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        Entry& e = *routines_[i];
        if (e.stopped || e.running || !e.coroutine) continue;
        // The entry is passed over, not ended, so it stays in the list until something stops it.
        if (!Callable(Owner(e.owner))) continue;
        if (!Due(e)) continue;
        e.coroutine.promise().wait = {};
        Run(e);
    }
    Compact();
}

void Scheduler::Compact() {
    if (resumeDepth_ > 0) return;  // entries may be on the stack
    // A routine that stopped itself is marked but still holds its coroutine until Run frees it,
    // hence both conditions.
    std::erase_if(routines_, [](const auto& e) { return e->stopped && !e->coroutine; });
}

std::size_t Scheduler::runningRoutines() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->stopped; }));
}

void Scheduler::Invoke(Component& owner, std::string_view method, double seconds) {
    // Inside a fixed step the delay counts from the step's time: 0.5 s requested at fixed time
    // 1.00 gives deadline 1.50. A negative delay becomes 0, which still waits for the next frame
    // because of the recorded frame number.
    delayed_.push_back({owner.handle(), std::string(method), clock_.time() + std::max(0.0, seconds),
                        clock_.frameCount(), nextSequence_++});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view method) {
    std::erase_if(delayed_, [&](const Delayed& d) {
        return d.owner == owner.handle() && (method.empty() || d.method == method);
    });
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view method) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
        return d.owner == owner.handle() && (method.empty() || d.method == method);
    });
}

void Scheduler::RunDueInvokes() {
    if (clock_.scaleInForce() <= 0) return;  // delayed calls never fire while time stands still
    // Works on copies, since the calls may add to or erase from delayed_. A call queued during
    // this pass carries the current frame number and so waits for a later one.
    std::vector<Delayed> due;
    for (const Delayed& d : delayed_) {
        if (clock_.frameCount() > d.requestFrame &&
            clock_.frameTime() >= d.deadline - Clock::kTolerance)
            due.push_back(d);
    }
    std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
        return a.deadline != b.deadline ? a.deadline < b.deadline : a.sequence < b.sequence;
    });
    for (const Delayed& d : due) {
        // Taken off the list only now: an earlier call of this batch may have cancelled it.
        const auto it = std::find_if(delayed_.begin(), delayed_.end(),
                                     [&](const Delayed& e) { return e.sequence == d.sequence; });
        if (it == delayed_.end()) continue;
        delayed_.erase(it);
        Component* owner = Owner(d.owner);
        // The call is already off the list, so it is dropped for good here. A hidden object is not
        // checked for, so its calls still run.
        if (!Callable(owner)) continue;
        const ClassInfo* info = Registry::Global().Find(std::type_index(typeid(*owner)));
        const OperationInfo* op = info ? info->FindOperation(d.method) : nullptr;
        if (!op) {
            Log("Trying to Invoke method: " + std::string(owner->className()) + "." + d.method +
                " couldn't be called.");
            continue;
        }
        op->call(*owner, Value());
    }
}

void Scheduler::ForgetOwner(const Component& owner) {
    StopAll(owner);
    CancelInvoke(owner);
}

void Scheduler::Clear() {
    for (auto& e : routines_) Finish(*e);
    Compact();
    delayed_.clear();
}

}  // namespace od::engine
