#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routine/coroutine.h"

namespace engine {

class RoutineScheduler;

/// A timed routine: a coroutine that waits in scaled seconds and resumes on later frames.
///   Routine Player_ctrl::Wait_over(float value) { co_await wait_seconds(value); ... }
///   start_routine(Wait_over(1.0f));
/// A Routine that is never started is simply dropped; once started, the scheduler owns it.
class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Game code reports its failures, it does not throw; an escaped exception is a bug.
        void unhandled_exception() noexcept { std::terminate(); }

        /// Set by the scheduler when the routine starts.
        RoutineScheduler* scheduler = nullptr;
        /// Scaled time at which the routine may resume.
        double wake_time = 0;
        /// First frame in which it may resume (always a later frame than the one it waited in).
        std::int64_t wake_frame = 0;
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to its new owner (the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// What `co_await wait_seconds(s)` waits on: s seconds of scaled time, resuming on a later frame in any case
/// (s <= 0 resumes in the next frame). With the time scale at 0 it waits until time runs again.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled time inside a routine.
inline WaitSeconds wait_seconds(float seconds) { return WaitSeconds{seconds}; }
/// Waits until the next frame inside a routine.
inline WaitSeconds next_frame() { return WaitSeconds{0.0f}; }

}  // namespace engine
