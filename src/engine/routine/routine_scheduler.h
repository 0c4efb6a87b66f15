#pragma once

#include <cstddef>
#include <vector>

#include "engine/routine/routine.h"

namespace engine {

class Time;

/// Runs the timed routines of one scene. Each routine belongs to an owner (a component); ending the owner
/// ends its routines. Routines started while the due ones are being resumed wait at least until next frame.
class RoutineScheduler {
public:
    /// Borrows the scene's clock, which must outlive the scheduler.
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes over the routine and runs it at once until its first wait (or its end).
    void start(Routine routine, const void* owner);
    /// Ends every routine of `owner`. Safe from inside one of them: a running routine ends when it next
    /// waits.
    void stop_owned_by(const void* owner);
    /// Resumes, in the order they were started, the routines whose wait is over.
    void resume_due();
    /// Number of routines started and not yet ended.
    std::size_t count() const;
    /// True when no routine is held, ended or not: then there is nothing for stop_owned_by() to end.
    bool empty() const { return entries_.empty(); }

    /// The clock the waits are measured on.
    const Time& time() const { return time_; }

private:
    struct Entry {
        Routine::Handle handle;
        const void* owner;
        bool ended;
    };

    void remove_ended();

    const Time& time_;
    std::vector<Entry> entries_;
    // Routines are running (started or resumed) while this is above 0: ended ones are only marked then.
    int running_depth_ = 0;
    bool has_ended_ = false;
};

}  // namespace engine
