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

void pad_skin_list() {
    if (Game::skin.size() < skin_count) Game::skin.resize(skin_count, 0);
}

}  // namespace

void Save::on_created() {
    engine::Storage& storage = scene().platform().storage();
    if (Game::save_bool) {
        // A save still pending from before the reload (asked for in the reloading frame, or a write that
        // keeps failing): Game is newer than the file, so it is written, not read back.
        SaveData();
    } else if (storage.exists(file_path())) {
        ReadData();
        pad_skin_list();
    } else {
        // No regular file: a fresh install, or something else in its place (a folder, say) that would block
        // every write, so it goes aside like a bad file. On a fresh install the move finds nothing to move.
        std::string moved_to;
        std::string error;
        if (move_file_aside(moved_to, error)) {
            engine::log_warning("save: " + file_path() + " is not a regular file; moved aside as " +
                                moved_to);
        }
        SaveData();
    }
    if (!Game::first_open) first_load_setup();
}

void Save::on_frame() {
    if (Game::ads_time > 0) Game::ads_time -= time().delta();
    if (Game::save_bool) SaveData();
}

void Save::ReadData() {
    const std::string path = file_path();
    engine::log_info("save: reading " + path);
    std::string error;
    const std::optional<std::string> text = scene().platform().storage().read(path, error);
    if (!text) {
        set_aside_bad_file("cannot read it (" + error + ")");
        return;
    }
    const std::optional<UsePlayer> record = UsePlayer::from_json(*text, error);
    if (!record) {
        set_aside_bad_file("cannot parse it (" + error + ")");
        return;
    }
    record->to_game();
}

void Save::SaveData() {
    engine::Storage& storage = scene().platform().storage();
    const std::string text = UsePlayer::from_game().to_json();
    std::string error;
    const bool written =
        storage.make_folder(data_folder(), error) && storage.write_atomically(file_path(), text, error);
    Game::save_bool = !written;
    if (written) {
        write_failure_logged_ = false;
        engine::log_info(text);
    } else if (!write_failure_logged_) {
        write_failure_logged_ = true;
        engine::log_warning("save: cannot write " + file_path() + " (" + error +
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

void Save::set_aside_bad_file(const std::string& reason) {
    std::string moved_to;
    std::string error;
    if (move_file_aside(moved_to, error)) {
        engine::log_warning("save: " + file_path() + ": " + reason + "; moved aside as " + moved_to);
    } else {
        engine::log_warning("save: " + file_path() + ": " + reason + "; cannot move it aside (" + error +
                            "), so it will be replaced");
    }
    SaveData();
}

void Save::first_load_setup() {
    Game::map_id =
        Game::level <= last_first_map_level ? 0 : engine::shared_random().range(0, map_theme_count);
    if (fb_set) scene().instantiate(*fb_set);
    Game::first_open = true;
}

}  // namespace skyraid
