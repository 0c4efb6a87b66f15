#include "platform/web/idbfs_storage.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace web {
namespace {

// Mounts IDBFS and reads it in; `loaded` becomes 1 when done, even after a failure (the folder then starts
// empty for this visit).
EM_JS(void, idbfs_mount_and_load, (const char* folder, int* loaded), {
    const path = UTF8ToString(folder);
    try {
        FS.mkdir(path);
    } catch (error) {
        // Already there: a second mount in one page is no error.
    }
    FS.mount(IDBFS, {}, path);
    FS.syncfs(
        true, function(error) {
            if (error) console.warn('[warning] storage: the browser refused its saved files: ' + error);
            HEAP32[loaded >> 2] = 1;
        });
});

// Writes the folder back to IndexedDB. While one write-back runs, a second request only sets `again`, and
// the running one starts another when it ends; `synced` counts those finished.
EM_JS(void, idbfs_write_back, (int* syncing, int* again, int* synced), {
    if (HEAP32[syncing >> 2]) {
        HEAP32[again >> 2] = 1;
        return;
    }
    const run = function() {
        HEAP32[syncing >> 2] = 1;
        HEAP32[again >> 2] = 0;
        FS.syncfs(
            false, function(error) {
                if (error) console.warn("[warning] storage: the save did not reach the storage: " + error);
                HEAP32[synced >> 2] += 1;
                HEAP32[syncing >> 2] = 0;
                if (HEAP32[again >> 2]) run();
            });
    };
    run();
});

}  // namespace

IdbfsStorage::IdbfsStorage(std::string folder) : folder_(std::move(folder)) {
    idbfs_mount_and_load(folder_.c_str(), &loaded_);
}

bool IdbfsStorage::write_atomically(const std::string& path, const std::string& contents,
                                    std::string& error) {
    if (!files_.write_atomically(path, contents, error)) return false;
    write_back();
    return true;
}

bool IdbfsStorage::move_aside(const std::string& from, const std::string& to, std::string& error) {
    if (!files_.move_aside(from, to, error)) return false;
    write_back();
    return true;
}

void IdbfsStorage::remove_temporaries(const std::string& path) {
    files_.remove_temporaries(path);
    write_back();
}

void IdbfsStorage::write_back() { idbfs_write_back(&syncing_, &sync_again_, &synced_); }

}  // namespace web
