/*
 * Keeps started coroutines in a list and resumes those whose wake frame and scaled wake time have
 * both come. A wait writes these two values into the coroutine's promise, where resume_due() reads
 * them on later passes. While a routine is running, ended ones are only marked; the outermost call
 * then destroys their coroutine frames and drops their entries.
 */
#include "engine/routine/routine_scheduler.h"

#include <algorithm>

#include "engine/time/time.h"

namespace engine {

// Allow a hair of rounding in the accumulated frame times: 60 frames of 1/60 s must count as one second.
constexpr double wake_tolerance_seconds = 1e-6;

void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept {
    Routine::promise_type& promise = handle.promise();
    const Time& time = promise.scheduler->time();
    promise.wake_time = time.time() + static_cast<double>(seconds);
    // Even a zero wait skips the current frame: waiting in frame 10 gives wake_frame 11.
    promise.wake_frame = time.frame_count() + 1;
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_) entry.handle.destroy();
}

void RoutineScheduler::start(Routine routine, const void* owner) {
    Routine::Handle handle = routine.release();
    if (!handle) return;
    handle.promise().scheduler = this;
    entries_.push_back({handle, owner, false});
    // The routine may start others while it runs and so grow entries_; an index stays valid where
    // a reference might not.
    const std::size_t index = entries_.size() - 1;
    ++running_depth_;
    handle.resume();
    --running_depth_;
    if (handle.done()) {
        entries_[index].ended = true;
        has_ended_ = true;
    }
    if (running_depth_ == 0) remove_ended();
}

void RoutineScheduler::stop_owned_by(const void* owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == owner && !entry.ended) {
            // Only marked here, since a routine may stop its own owner and its coroutine frame
            // must not be destroyed while it runs.
            entry.ended = true;
            has_ended_ = true;
        }
    }
    if (running_depth_ == 0) remove_ended();
}

void RoutineScheduler::resume_due() {
    ++running_depth_;
    const double now = time_.time();
    const std::int64_t frame = time_.frame_count();
    // Routines started during this pass are appended behind `count` and wait for a later frame anyway.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].ended) continue;
        Routine::Handle handle = entries_[i].handle;
        const Routine::promise_type& promise = handle.promise();
        if (frame < promise.wake_frame || now + wake_tolerance_seconds < promise.wake_time) continue;
        handle.resume();
        if (handle.done()) {
            entries_[i].ended = true;
            has_ended_ = true;
        }
    }
    --running_depth_;
    if (running_depth_ == 0) remove_ended();
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.ended; }));
}

void RoutineScheduler::remove_ended() {
    if (!has_ended_) return;
    has_ended_ = false;
    // Erasing keeps the remaining entries in start order, the order in which resume_due() walks
    // them.
    std::erase_if(entries_, [](Entry& entry) {
        if (entry.ended) entry.handle.destroy();
        return entry.ended;
    });
}

}  // namespace engine
