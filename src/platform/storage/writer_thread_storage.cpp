/*
 * Moves saves off the calling thread: write_soon queues a text, the writer thread passes it to the
 * storage underneath, and finished_writes hands back how it ended. One mutex guards the queue, the
 * unwritten texts, the outcomes and the paths awaiting a look for temporary files; it is free
 * while a file is written, so reads and new saves need not wait for the disk. Calls that write or
 * rename directly first wait until the queue is empty and no write is running.
 */
#include "platform/storage/writer_thread_storage.h"

#include <algorithm>
#include <system_error>

#include "engine/core/log.h"

namespace platform {

WriterThreadStorage::WriterThreadStorage(engine::Storage& files) : files_(files) {}

WriterThreadStorage::~WriterThreadStorage() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, or the thread could test its condition, miss the change and sleep
        // through the notification, leaving join() waiting forever.
        ending_ = true;
    }
    work_.notify_one();
    // The thread writes what is queued before it ends, so the last save is on the disk when the game exits.
    if (thread_.joinable()) thread_.join();
    // Covers paths asked about after the last write, or when no thread ever started; after the
    // join no write can be running.
    remove_temporaries_asked_for();
    for (const engine::WriteOutcome& outcome : outcomes_) {
        if (!outcome.written)
            engine::log_warning("storage: " + outcome.path + " was not saved (" + outcome.error + ")");
    }
}

const std::string* WriterThreadStorage::unwritten_text(const std::string& path) const {
    const auto found = unwritten_.find(path);
    return found == unwritten_.end() ? nullptr : &found->second;
}

WriterThreadStorage::Write* WriterThreadStorage::queued(const std::string& path) {
    const auto found = std::find_if(queue_.begin(), queue_.end(),
                                    [&path](const Write& write) { return write.path == path; });
    return found == queue_.end() ? nullptr : &*found;
}

bool WriterThreadStorage::exists(const std::string& path) const {
    {
        const std::lock_guard lock(mutex_);
        if (unwritten_text(path)) return true;
    }
    // A text leaves unwritten_ only after its write succeeded, so a miss above means the file
    // underneath is already up to date.
    return files_.exists(path);
}

engine::ReadResult WriterThreadStorage::read(const std::string& path, std::size_t size_limit) const {
    {
        const std::lock_guard lock(mutex_);
        if (const std::string* text = unwritten_text(path)) {
            if (text->size() > size_limit) {
                return {engine::ReadStatus::too_large,
                        {},
                        0,
                        path + " is larger than " + std::to_string(size_limit) + " bytes"};
            }
            // Copied while the mutex is held, since the writer thread may erase the entry once it
            // is free.
            return {engine::ReadStatus::ok, *text, 0, {}};
        }
    }
    return files_.read(path, size_limit);
}

bool WriterThreadStorage::write_atomically(const std::string& path, const std::string& contents,
                                           std::string& error) {
    finish_writes();
    remove_temporaries_asked_for();
    if (!files_.write_atomically(path, contents, error)) return false;
    const std::lock_guard lock(mutex_);
    // Drops a text kept from an earlier failed write, which reads would otherwise answer instead
    // of this newer file.
    unwritten_.erase(path);
    return true;
}

std::optional<engine::WriteOutcome> WriterThreadStorage::write_soon(const std::string& path,
                                                                    std::string contents) {
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { write_handed_over(); });
        } catch (const std::system_error& error) {
            // A system out of threads still saves, in the frame.
            engine::log_warning(std::string("storage: no writer thread (") + error.what() + ")");
            return Storage::write_soon(path, std::move(contents));
        }
    }
    {
        const std::lock_guard lock(mutex_);
        unwritten_.insert_or_assign(path, contents);
        // With A being written and B waiting, handing over C replaces B in its place: the disk
        // gets A, then C.
        if (Write* waiting = queued(path)) {
            waiting->contents = std::move(contents);
        } else {
            queue_.push_back({path, std::move(contents)});
        }
    }
    work_.notify_one();
    return std::nullopt;
}

std::vector<engine::WriteOutcome> WriterThreadStorage::finished_writes() {
    // Asked every frame: most frames find nothing and take no lock.
    if (!outcomes_waiting_.load(std::memory_order_acquire)) return {};
    const std::lock_guard lock(mutex_);
    // Cleared together with taking the outcomes, so one recorded later raises the flag again and
    // is not overlooked.
    outcomes_waiting_.store(false, std::memory_order_relaxed);
    return std::exchange(outcomes_, {});
}

void WriterThreadStorage::finish_writes() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

bool WriterThreadStorage::move_aside(const std::string& from, const std::string& to, std::string& error) {
    finish_writes();
    return files_.move_aside(from, to, error);
}

bool WriterThreadStorage::make_folder(const std::string& path, std::string& error) {
    return files_.make_folder(path, error);
}

void WriterThreadStorage::remove_temporaries(const std::string& path) {
    const std::lock_guard lock(mutex_);
    temporaries_of_.push_back(path);
}

void WriterThreadStorage::remove_temporaries_asked_for() {
    std::vector<std::string> paths;
    {
        const std::lock_guard lock(mutex_);
        paths.swap(temporaries_of_);
    }
    for (const std::string& path : paths) files_.remove_temporaries(path);
}

// The writer thread: takes the oldest write, writes it with the mutex free, and records how it ended,
// until the storage ends with nothing left to write.
void WriterThreadStorage::write_handed_over() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return ending_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Write write = std::move(queue_.front());
        queue_.pop_front();
        // The queue may now be empty with the write still to run; this flag keeps finish_writes()
        // waiting.
        writing_ = true;
        lock.unlock();
        // Takes the mutex itself, so it must be called with the lock released.
        remove_temporaries_asked_for();
        engine::WriteOutcome outcome{std::move(write.path), std::move(write.contents), false, {}};
        outcome.written = files_.write_atomically(outcome.path, outcome.contents, outcome.error);
        lock.lock();
        writing_ = false;
        // A failed text stays readable, so nothing saved is lost before a later write gets through; a text
        // handed over meanwhile is newer than the file either way.
        if (outcome.written && !queued(outcome.path)) unwritten_.erase(outcome.path);
        outcomes_.push_back(std::move(outcome));
        outcomes_waiting_.store(true, std::memory_order_release);
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace platform
