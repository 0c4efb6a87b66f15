#pragma once

#include <optional>
#include <string>

namespace engine {

/// Files in the device's persistent data folder, as the game needs them: whole-file reads, and writes that
/// never leave a torn file behind. The platform implements it; paths are full paths.
class Storage {
public:
    virtual ~Storage() = default;

    /// True when a regular file exists at `path`.
    virtual bool exists(const std::string& path) const = 0;
    /// The whole file, or nullopt (with `error` saying why) when it cannot be read.
    virtual std::optional<std::string> read(const std::string& path, std::string& error) const = 0;
    /// Replaces the file with `contents` atomically: written to a temporary file in the same folder, flushed
    /// to the disk, then renamed over `path`, so a crash or power loss leaves the old file or the new one.
    /// Returns false (with `error`) when any step fails; the old file is then untouched.
    virtual bool write_atomically(const std::string& path, const std::string& contents,
                                  std::string& error) = 0;
    /// Renames `from` to `to`, refusing to replace an existing `to`. Returns false (with `error`) on failure.
    virtual bool move_aside(const std::string& from, const std::string& to, std::string& error) = 0;
    /// Creates the folder and its parents when missing. Returns false (with `error`) on failure.
    virtual bool make_folder(const std::string& path, std::string& error) = 0;
};

}  // namespace engine
