#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace od::engine {

class Clock;

// Timed routines and delayed calls by name. Routines belong to their component: they end when
// its object is hidden or it is destroyed. Delayed calls survive hiding and end with the
// component.
class Scheduler {
public:
    static Scheduler* Current();
    static void SetCurrent(Scheduler* scheduler);

    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    // F6: resumes every routine whose wait is satisfied.
    void ResumeDue();
    std::size_t runningRoutines() const;

    void Invoke(Component& owner, std::string_view method, double seconds);
    void CancelInvoke(const Component& owner, std::string_view method = {});
    bool IsInvoking(const Component& owner, std::string_view method) const;
    // F7: runs the delayed calls that are due, in deadline order, then request order.
    void RunDueInvokes();

    // The owner is being destroyed: its routines and delayed calls end.
    void ForgetOwner(const Component& owner);
    // Ends everything (scene unload keeps nothing that belongs to a scene: the caller passes the
    // owners through ForgetOwner; this is for shutdown).
    void Clear();

private:
    struct Entry {
        std::uint64_t id = 0;
        HandleId owner;
        Routine::Handle coroutine;
        bool stopped = false;
        bool running = false;
    };
    struct Delayed {
        HandleId owner;
        std::string method;
        double deadline = 0;
        std::uint64_t requestFrame = 0;
        std::uint64_t sequence = 0;
    };

    void Run(Entry& entry);
    void Finish(Entry& entry);
    bool Due(const Entry& entry) const;
    void Compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> routines_;
    std::vector<Delayed> delayed_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextSequence_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace od::engine
