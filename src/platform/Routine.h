#pragma once

#include "platform/Portable.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace od {

// What a suspended routine is waiting for. The engine's scheduler reads it at the routine slot
// of each frame (after the frame updates).
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, NextFrame, Until };
    Kind kind = Kind::None;
    double deadline = 0;            // GameTime / RealTime: clock value at which it resumes
    std::uint64_t frame = 0;        // the frame in which the wait began
    std::function<bool()> until;    // Until: resumes once this returns true
};

// A timed routine: a C++20 coroutine owned by the component that starts it.
//   Routine HudCameraScript::two() { co_await WaitRealSeconds{1}; ... }
// Calling the member makes the routine; Component::StartRoutine runs it up to its first wait.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame over (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Identifies a started routine for StopRoutine; empty when nothing was started.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
double GameTimeNow();  // the time a game-time wait counts from (step time inside a step)
double RealTimeNow();
std::uint64_t FrameNow();
}  // namespace detail

// co_await WaitSeconds{2}: game time; stands still while the time scale is 0.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::GameTime, detail::GameTimeNow() + seconds,
                            detail::FrameNow(), {}};
    }
    void await_resume() const noexcept {}
};

// co_await WaitRealSeconds{1}: real time; goes on while the game is paused.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::RealTime, detail::RealTimeNow() + seconds,
                            detail::FrameNow(), {}};
    }
    void await_resume() const noexcept {}
};

// co_await WaitNextFrame{}: resumes after the frame updates of the next frame.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::NextFrame, 0, detail::FrameNow(), {}};
    }
    void await_resume() const noexcept {}
};

// co_await WaitUntil{[&]{ return op->isDone(); }}: checked once a frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::Until, 0, detail::FrameNow(), condition};
    }
    void await_resume() const noexcept {}
};

}  // namespace od
