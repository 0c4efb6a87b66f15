#pragma once

#include <cstddef>
#include <string>

#include "engine/core/storage.h"
#include "platform/storage/system_calls.h"

namespace platform {

/// The game's files on a POSIX system: whole-file reads, and writes that go to a temporary file in the same
/// folder, reach the disk, and then replace the old file in one rename.
class FileStorage final : public engine::Storage {
public:
    /// Reads and writes through `calls`: the process's own unless a test passes others.
    explicit FileStorage(SystemCalls calls = SystemCalls::posix());

    /// True when `path` names a regular file (links followed).
    bool exists(const std::string& path) const override;
    /// Opens without blocking (a pipe is no file), checks the open file's type and size, then reads at most
    /// `size_limit` bytes plus one, so a file that grows meanwhile is refused too.
    engine::ReadResult read(const std::string& path, std::size_t size_limit) const override;
    /// Writes "<path>.tmp-<process id>" (created afresh, never through a link), flushes it, renames it over
    /// `path` and flushes the folder. A failure before the rename removes the temporary file and names the
    /// step and the system's reason in `error`; a failed folder flush is only a warning in the log.
    bool write_atomically(const std::string& path, const std::string& contents, std::string& error) override;
    /// Renames `from` to `to` unless something exists at `to`.
    bool move_aside(const std::string& from, const std::string& to, std::string& error) override;
    /// Creates the folder and its missing parents; true when it exists afterwards.
    bool make_folder(const std::string& path, std::string& error) override;
    /// Removes every "<path>.tmp-<digits>" beside `path` (links themselves, never what they point to).
    void remove_temporaries(const std::string& path) override;

private:
    int create_temporary(const std::string& path) const;
    bool write_all(int descriptor, const std::string& contents) const;
    bool write_file(const std::string& path, const std::string& contents, std::string& error) const;
    bool flush_folder(const std::string& folder, std::string& error) const;
    engine::ReadResult read_open_file(int descriptor, const std::string& path, std::size_t size_limit) const;

    SystemCalls calls_;
};

}  // namespace platform
