#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/storage.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace skyraid {

/// Keeps the saved part of Game in "<data folder>/player01.json". When created (at every scene load, before
/// any first frame) it loads the file into Game, or writes it when there is none; every frame it counts the
/// interstitial cooldown down and writes the file when Game::save_bool asks for it. On the first load of the
/// process it also picks the map and makes the analytics object.
///
/// Progress is never lost to a bad disk: writes replace the file atomically and are retried every frame
/// until one succeeds; a file that cannot be parsed, or is too large or no regular file, is kept aside as
/// "player01.json.bad-<unix time>" and a fresh one written from Game. A file the system cannot read for now
/// is left alone, and nothing writes over it until a later read gets through.
class Save : public engine::Copyable<Save> {
public:
    /// A scene object the scene assigns; nothing reads it.
    engine::Handle<engine::GameObject> au_l;
    /// Template of the analytics service object, copied once per process; may be empty.
    engine::Handle<engine::GameObject> fb_set;

    /// Seconds since 1970 for the names of set-aside files; tests replace it to pin the names.
    static inline std::function<std::int64_t()> unix_time = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };

    /// True once this process has read the file, or found there was none: from then on Game holds the saved
    /// progress, and writes may replace the file. Process-wide, so it outlives scene reloads; a test that
    /// plays a fresh process start clears it.
    static inline bool file_known = false;

    /// Loads or creates the file, then runs the first-load set-up once per process (which also removes
    /// temporary files a crash left).
    void on_created() override;
    /// Counts Game::ads_time down by the scaled frame time and writes the file when a save is requested.
    void on_frame() override;

    /// Logs the file's path as one line, reads and parses the file and copies its fields into Game. A file
    /// that cannot be parsed is set aside and Game::save_bool raised, so a fresh one is written from Game; so
    /// is a missing one. A read the system refuses is tried a few times, then logged once and left.
    void ReadData();
    /// Writes the saved fields of Game to the file (on the platform's writer thread where it has one) and
    /// logs the JSON text as one line once it is written. While the file is unread it first tries to read it
    /// (into Game), and writes nothing if that fails. Clears Game::save_bool, and sets it again when the
    /// write fails (now or as reported in a later frame), so the next frame tries again.
    void SaveData();

    /// Where the save file lives in a data folder: the folder followed directly by "/player01.json".
    static std::string file_path_in(const std::string& data_folder);

private:
    std::string data_folder() const;
    std::string file_path() const;
    /// Moves whatever is at the file's path aside under a name no earlier set-aside file has; false when
    /// nothing could be moved (`error` says why).
    bool move_file_aside(std::string& moved_to, std::string& error);
    void set_aside_bad_file(const std::string& reason);
    void load_file();
    void first_load_setup();
    // Logs a written file's text, or raises the save request again after a failed write.
    void note_write(const engine::WriteOutcome& outcome);

    // A failing write or read logs one warning, not one per frame, until one succeeds again.
    bool write_failure_logged_ = false;
    bool read_failure_logged_ = false;
};

}  // namespace skyraid
