#pragma once

#include <cstddef>
#include <string>

#include "engine/core/storage.h"
#include "platform/storage/file_storage.h"

namespace web {

/// The game's files in the browser's persistent storage: emscripten's IDBFS mounted at one folder, read in
/// from IndexedDB once before the game may use it, and written back after every change (a save, a bad file
/// set aside). The files themselves are the desktop's FileStorage in the page's memory file system, so the
/// same rules hold: atomic replacement, a bad file kept aside. A closed tab loses nothing once a write-back
/// has finished.
class IdbfsStorage final : public engine::Storage {
public:
    /// Mounts IDBFS at `folder` ("/skyraid") and starts reading it in from IndexedDB; loaded() tells when it
    /// is done. A browser that refuses the storage (private windows may) leaves the folder empty and
    /// working for this visit, with one warning line.
    explicit IdbfsStorage(std::string folder);

    /// Whether the folder holds what IndexedDB had: the game may read and write from now on.
    bool loaded() const { return loaded_ != 0; }
    /// Write-backs to IndexedDB finished so far.
    int synced() const { return synced_; }
    /// Whether a write-back is running or asked for: until it ends, a closed tab may lose the last change.
    bool syncing() const { return syncing_ != 0 || sync_again_ != 0; }
    /// The mounted folder, without a trailing separator.
    const std::string& folder() const { return folder_; }

    /// True when a regular file exists at `path`.
    bool exists(const std::string& path) const override { return files_.exists(path); }
    /// The whole file, or why not (FileStorage's rules).
    engine::ReadResult read(const std::string& path, std::size_t size_limit) const override {
        return files_.read(path, size_limit);
    }
    /// Replaces the file atomically, then writes the folder back to IndexedDB.
    bool write_atomically(const std::string& path, const std::string& contents, std::string& error) override;
    /// Renames `from` to `to` (refusing to replace `to`), then writes the folder back.
    bool move_aside(const std::string& from, const std::string& to, std::string& error) override;
    /// Creates the folder and its parents when missing.
    bool make_folder(const std::string& path, std::string& error) override {
        return files_.make_folder(path, error);
    }
    /// Removes the temporary files a cut-short write left, then writes the folder back.
    void remove_temporaries(const std::string& path) override;

private:
    // Starts a write-back, or asks for one more after the one running: IDBFS copies the whole folder, so
    // changes made while one runs reach IndexedDB with the next.
    void write_back();

    std::string folder_;
    platform::FileStorage files_;
    // Set from the page's callbacks, through their addresses in the module's memory.
    int loaded_ = 0;
    int synced_ = 0;
    int syncing_ = 0;
    int sync_again_ = 0;
};

}  // namespace web
