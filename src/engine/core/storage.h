#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// What a read of a file found.
enum class ReadStatus {
    /// The whole file was read.
    ok,
    /// Nothing is at the path (or a folder on the way is missing).
    missing,
    /// Something other than a regular file is there: a folder, a device, a pipe.
    not_regular_file,
    /// The file is larger than the reader's limit; it was not read whole.
    too_large,
    /// The system refused for now (an input/output error, no descriptors left, no permission, ...).
    failed,
};

/// The outcome of Storage::read.
struct ReadResult {
    /// What the read found; `contents` holds the file only when it is ok.
    ReadStatus status = ReadStatus::failed;
    /// The whole file, when `status` is ok; empty otherwise.
    std::string contents;
    /// The system's error number when `status` is failed; 0 otherwise.
    int error_number = 0;
    /// The step and the reason, for a log line, when `status` is not ok.
    std::string error;
};

/// How a write handed to Storage::write_soon ended.
struct WriteOutcome {
    /// The file the write was for.
    std::string path;
    /// What the write was to put there.
    std::string contents;
    /// True once the new file was in place; the old one is untouched otherwise.
    bool written = false;
    /// The step and the reason, for a log line, when not written.
    std::string error;
};

/// Files in the device's persistent data folder, as the game needs them: whole-file reads, and writes that
/// never leave a torn file behind. The platform implements it; paths are full paths.
class Storage {
public:
    virtual ~Storage() = default;

    /// True when a regular file exists at `path`; false also when the system cannot tell now.
    virtual bool exists(const std::string& path) const = 0;
    /// The whole file, or why not. A file over `size_limit` bytes is refused before it is read whole.
    virtual ReadResult read(const std::string& path, std::size_t size_limit) const = 0;
    /// Replaces the file with `contents` atomically: written to a temporary file in the same folder, flushed
    /// to the disk, then renamed over `path`, so a crash or power loss leaves the old file or the new one.
    /// True once the new file is in place; false (with `error`) when a step before that failed, and the old
    /// file is then untouched.
    virtual bool write_atomically(const std::string& path, const std::string& contents,
                                  std::string& error) = 0;
    /// Replaces the file as write_atomically does, but may hand the write to a thread of the platform's and
    /// return at once, so the disk holds no frame up: the outcome when the write has ended already (the
    /// default writes at once), nullopt when finished_writes() gives it later. From the hand-over until the
    /// file holds it (or a later write's text replaces it), reads and exists() of `path` answer `contents`,
    /// also after a failed write; a newer write of a path still waiting replaces the older one.
    virtual std::optional<WriteOutcome> write_soon(const std::string& path, std::string contents) {
        WriteOutcome outcome{path, {}, false, {}};
        outcome.written = write_atomically(path, contents, outcome.error);
        outcome.contents = std::move(contents);
        return outcome;
    }
    /// The outcomes of the writes handed over that ended since the last call, in the order they were handed
    /// over; empty where writes end at once. Called from the main thread.
    virtual std::vector<WriteOutcome> finished_writes() { return {}; }
    /// Returns once every write handed over has ended: before the program ends or the phone puts it away.
    virtual void finish_writes() {}
    /// Renames `from` to `to`, refusing to replace an existing `to`. Returns false (with `error`) on failure.
    virtual bool move_aside(const std::string& from, const std::string& to, std::string& error) = 0;
    /// Creates the folder and its parents when missing. Returns false (with `error`) on failure.
    virtual bool make_folder(const std::string& path, std::string& error) = 0;
    /// Removes the temporary files that writes of `path` cut short by a crash left in its folder.
    virtual void remove_temporaries(const std::string& path) = 0;
};

}  // namespace engine
