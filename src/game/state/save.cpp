#include "game/state/save.h"

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "game/state/game.h"
#include "game/state/use_player.h"

namespace skyraid {
namespace {

constexpr const char* file_name = "/player01.json";
// Levels up to this one always play the first map theme; later ones draw one of the five.
constexpr int last_first_map_level = 2;
constexpr int map_theme_count = 5;
constexpr std::size_t skin_count = 9;
// Reads the system refuses (an input/output error, a full descriptor table, an interrupted open) are often
// gone a moment later; a few quick tries ride them out before the game plays on without the file.
constexpr int read_attempts = 3;

void pad_skin_list() {
    if (Game::skin.size() < skin_count) Game::skin.resize(skin_count, 0);
}

engine::ReadResult read_with_retries(const engine::Storage& storage, const std::string& path) {
    engine::ReadResult result;
    for (int attempt = 0; attempt < read_attempts; ++attempt) {
        result = storage.read(path, max_save_file_bytes);
        if (result.status != engine::ReadStatus::failed) break;
    }
    return result;
}

}  // namespace

void Save::on_created() {
    if (!Game::first_open) scene().platform().storage().remove_temporaries(file_path());
    // A save still pending from before the reload (asked for in the reloading frame, or a write that keeps
    // failing) makes Game newer than the file it was read from: it is written, not read back.
    if (!Game::save_bool || !file_known) ReadData();
    if (Game::save_bool) SaveData();
    if (!Game::first_open) first_load_setup();
}

void Save::on_frame() {
    if (Game::ads_time > 0) Game::ads_time -= time().delta();
    for (const engine::WriteOutcome& outcome : scene().platform().storage().finished_writes())
        note_write(outcome);
    if (Game::save_bool) SaveData();
}

void Save::ReadData() {
    engine::log_info(file_path());
    load_file();
}

void Save::load_file() {
    const engine::ReadResult result = read_with_retries(scene().platform().storage(), file_path());
    switch (result.status) {
        case engine::ReadStatus::ok: {
            std::string error;
            const std::optional<UsePlayer> record = UsePlayer::from_json(result.contents, error);
            if (!record) {
                set_aside_bad_file("cannot parse it (" + error + ")");
                return;
            }
            record->to_game();
            pad_skin_list();
            file_known = true;
            read_failure_logged_ = false;
            return;
        }
        case engine::ReadStatus::missing:
            // A fresh install: the file is made at once from the current values.
            file_known = true;
            Game::save_bool = true;
            return;
        case engine::ReadStatus::not_regular_file:
        case engine::ReadStatus::too_large:
            // No save file of ours, and one that would block every write (a folder) or every start (a huge
            // file).
            set_aside_bad_file(result.error);
            return;
        case engine::ReadStatus::failed:
            if (!read_failure_logged_) {
                read_failure_logged_ = true;
                engine::log_warning("save: cannot read " + file_path() + " now (" + result.error +
                                    "); playing on without writing over it until a read succeeds");
            }
            return;
    }
}

void Save::SaveData() {
    // A file this process has not read may hold progress that Game lacks: it is read first, and nothing is
    // written over it while it stays unreadable.
    if (!file_known) load_file();
    if (!file_known) {
        Game::save_bool = true;
        return;
    }
    engine::Storage& storage = scene().platform().storage();
    std::string error;
    if (!storage.make_folder(data_folder(), error)) {
        note_write({file_path(), {}, false, error});
        return;
    }
    // The platform may write on a thread of its own: the request is settled now, and a failure reported in
    // a later frame raises it again.
    Game::save_bool = false;
    if (const auto outcome = storage.write_soon(file_path(), UsePlayer::from_game().to_json()))
        note_write(*outcome);
}

void Save::note_write(const engine::WriteOutcome& outcome) {
    if (outcome.written) {
        write_failure_logged_ = false;
        engine::log_info(outcome.contents);
        return;
    }
    Game::save_bool = true;
    if (!write_failure_logged_) {
        write_failure_logged_ = true;
        engine::log_warning("save: cannot write " + outcome.path + " (" + outcome.error +
                            "); trying again every frame");
    }
}

std::string Save::data_folder() const { return scene().platform().persistent_data_path(); }

std::string Save::file_path_in(const std::string& data_folder) { return data_folder + file_name; }

std::string Save::file_path() const { return file_path_in(data_folder()); }

bool Save::move_file_aside(std::string& moved_to, std::string& error) {
    engine::Storage& storage = scene().platform().storage();
    const std::string stem = file_path() + ".bad-" + std::to_string(unix_time());
    moved_to = stem;
    for (int suffix = 1; storage.exists(moved_to); ++suffix) moved_to = stem + "-" + std::to_string(suffix);
    return storage.move_aside(file_path(), moved_to, error);
}

// The file was read and holds no progress the game can use, so a fresh one may replace it.
void Save::set_aside_bad_file(const std::string& reason) {
    std::string moved_to;
    std::string error;
    if (move_file_aside(moved_to, error)) {
        engine::log_warning("save: " + file_path() + ": " + reason + "; moved aside as " + moved_to);
    } else {
        engine::log_warning("save: " + file_path() + ": " + reason + "; cannot move it aside (" + error +
                            "), so it will be replaced");
    }
    file_known = true;
    Game::save_bool = true;
}

void Save::first_load_setup() {
    Game::map_id =
        Game::level <= last_first_map_level ? 0 : engine::shared_random().range(0, map_theme_count);
    if (fb_set) scene().instantiate(*fb_set);
    Game::first_open = true;
}

}  // namespace skyraid
