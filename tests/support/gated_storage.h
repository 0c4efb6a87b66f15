#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/storage.h"
#include "platform/storage/file_storage.h"

namespace test_support {

/// Real files whose writes a test can hold at a gate (so it knows a write is still on its way) and make
/// fail; it remembers every write asked of it, in order. Safe to write from another thread.
class GatedStorage final : public engine::Storage {
public:
    /// Path and text of one write asked for.
    using Write = std::pair<std::string, std::string>;

    bool exists(const std::string& path) const override { return files_.exists(path); }
    engine::ReadResult read(const std::string& path, std::size_t size_limit) const override {
        return files_.read(path, size_limit);
    }
    /// Counts the write as started, waits while the gate is closed, then fails it ("disk full") while
    /// failures are asked for, else writes the file.
    bool write_atomically(const std::string& path, const std::string& contents, std::string& error) override {
        std::unique_lock lock(mutex_);
        writes_.emplace_back(path, contents);
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        if (failures_left_ > 0) {
            --failures_left_;
            error = "disk full";
            return false;
        }
        lock.unlock();
        return files_.write_atomically(path, contents, error);
    }
    bool move_aside(const std::string& from, const std::string& to, std::string& error) override {
        return files_.move_aside(from, to, error);
    }
    bool make_folder(const std::string& path, std::string& error) override {
        return files_.make_folder(path, error);
    }
    void remove_temporaries(const std::string& path) override { files_.remove_temporaries(path); }

    /// Holds every later write at the gate.
    void close_gate() { set_open(false); }
    /// Lets the held writes and every later one through.
    void open_gate() { set_open(true); }
    /// Makes the next `count` writes fail.
    void fail_next_writes(int count) {
        const std::lock_guard lock(mutex_);
        failures_left_ = count;
    }
    /// Returns once `count` writes have been asked for in all.
    void wait_for_writes(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this, count] { return writes_.size() >= count; });
    }
    /// Every write asked for so far, oldest first.
    std::vector<Write> writes() const {
        const std::lock_guard lock(mutex_);
        return writes_;
    }

private:
    void set_open(bool open) {
        const std::lock_guard lock(mutex_);
        open_ = open;
        changed_.notify_all();
    }

    platform::FileStorage files_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Write> writes_;
    int failures_left_ = 0;
    bool open_ = true;
};

}  // namespace test_support
