#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/storage.h"

namespace platform {

/// Another storage's files, with write_soon handed to a writer thread of its own (started at the first
/// hand-over): a save costs the frame a copy of its text, and the write with its flushes to the disk runs
/// beside the game. Writes of one path land in the order handed over; a text still waiting is replaced by a
/// newer one of the same path, which holds all of it. Until a text is on the disk, reads of its path answer
/// it, so a scene loaded meanwhile sees the progress just saved. Every other call but the look for
/// temporary files waits for the writes handed over before it (a rename or removal never races one), then
/// goes to the storage underneath.
class WriterThreadStorage final : public engine::Storage {
public:
    /// Writes through `files` (borrowed; it must outlive this and be safe to read from the main thread
    /// while the writer thread writes, as FileStorage is).
    explicit WriterThreadStorage(engine::Storage& files);
    /// Finishes every write handed over, then ends the thread; failures nobody took are logged.
    ~WriterThreadStorage() override;
    WriterThreadStorage(const WriterThreadStorage&) = delete;
    WriterThreadStorage& operator=(const WriterThreadStorage&) = delete;

    /// True for a path with a text not yet on the disk, else as the storage underneath says.
    bool exists(const std::string& path) const override;
    /// The newest text handed over for `path` while it is not on the disk (too_large past `size_limit`),
    /// else the file as the storage underneath reads it.
    engine::ReadResult read(const std::string& path, std::size_t size_limit) const override;
    /// Waits for the writes handed over, then writes at once.
    bool write_atomically(const std::string& path, const std::string& contents, std::string& error) override;
    /// Queues the write for the writer thread and returns nullopt; finished_writes() tells how it ended.
    std::optional<engine::WriteOutcome> write_soon(const std::string& path, std::string contents) override;
    /// The outcomes of the writes that ended since the last call, oldest first.
    std::vector<engine::WriteOutcome> finished_writes() override;
    /// Returns once the writer thread has nothing left to write.
    void finish_writes() override;
    /// Waits for the writes handed over, then renames.
    bool move_aside(const std::string& from, const std::string& to, std::string& error) override;
    /// Creates the folder through the storage underneath.
    bool make_folder(const std::string& path, std::string& error) override;
    /// Leaves the look to the writer thread, just before its next write, or to the storage's end: no write
    /// of this storage (whose temporary files these would be) runs meanwhile, and the start of the game
    /// does not wait for the folder's listing.
    void remove_temporaries(const std::string& path) override;

private:
    struct Write {
        std::string path;
        std::string contents;
    };

    void write_handed_over();
    // Removes the temporary files of the paths asked about so far; no write may be running.
    void remove_temporaries_asked_for();
    // The text of `path` not yet on the disk; the mutex must be held.
    const std::string* unwritten_text(const std::string& path) const;
    // The write of `path` still waiting in the queue, or nullptr; the mutex must be held.
    Write* queued(const std::string& path);

    engine::Storage& files_;
    mutable std::mutex mutex_;
    // Tells the thread of a new write or of the end.
    std::condition_variable work_;
    // Tells the waiters that the thread has written everything.
    std::condition_variable idle_;
    std::deque<Write> queue_;
    // Per path, the newest text handed over that is not on the disk yet: waiting, being written or failed.
    std::map<std::string, std::string, std::less<>> unwritten_;
    std::vector<engine::WriteOutcome> outcomes_;
    // The paths whose temporary files are still to be looked for.
    std::vector<std::string> temporaries_of_;
    // Set with the mutex held whenever outcomes_ gains one, so finished_writes() can skip the lock.
    std::atomic<bool> outcomes_waiting_ = false;
    bool writing_ = false;
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace platform
