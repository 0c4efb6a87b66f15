#pragma once

#include <optional>
#include <string>

#include "engine/core/storage.h"

namespace platform {

/// The game's files on a POSIX system: whole-file reads, and writes that go to a temporary file in the same
/// folder, reach the disk, and then replace the old file in one rename.
class FileStorage final : public engine::Storage {
public:
    /// True when `path` names a regular file (links followed).
    bool exists(const std::string& path) const override;
    /// The whole file; nullopt (with the system's reason) when it cannot be opened or read.
    std::optional<std::string> read(const std::string& path, std::string& error) const override;
    /// Writes "<path>.tmp-<process id>", flushes it, renames it over `path` and flushes the folder. On
    /// failure the temporary file is removed and `error` names the step and the system's reason.
    bool write_atomically(const std::string& path, const std::string& contents, std::string& error) override;
    /// Renames `from` to `to` unless something exists at `to`.
    bool move_aside(const std::string& from, const std::string& to, std::string& error) override;
    /// Creates the folder and its missing parents; true when it exists afterwards.
    bool make_folder(const std::string& path, std::string& error) override;
};

}  // namespace platform
