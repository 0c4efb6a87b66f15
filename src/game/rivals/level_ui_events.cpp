/*
 * Drives the in-level HUD: the kill, missile and gold counters, the progress bar, the ranking rows
 * and the scattering of gold icons. Two lists hold the contestants: zj_02 stays in a fixed order,
 * so a contestant's id is its index there, with the player at 0, while zj is rebuilt from it,
 * highest count first, whenever the ranking is shown. The first frame clears the level's fields in
 * Game, then loads words and rival names before the first ranking, which prints them. Later frames
 * poll Game, while kills and gold flights arrive through calls from outside.
 */
#include "game/rivals/level_ui_events.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/services/fire_base.h"
#include "game/state/game.h"
#include "game/state/language.h"

namespace skyraid {
namespace {

constexpr std::size_t contestant_count = 20;
// A key rather than display text: player_place() and show_row() recognise the player by it, and
// show_row() swaps in the translated label.
constexpr std::string_view player_name = "you";
constexpr int ranking_rows = 4;
// Rows 0..2 are the podium; row 3 shows the player only while below it.
constexpr int fourth_row = 3;
constexpr float gold_count_up_per_second = 20.0f;
constexpr int max_gold_icons = 25;
// Canvas units either side of the hit; the upper end of the range is exclusive, so offsets run
// from -200 to 199.
constexpr int icon_scatter = 200;
// Screens narrower than this (width / height) keep the full reference width on the canvas.
constexpr float narrow_screen_ratio = 0.6f;

// The placeholder names of a fresh list, by index; rivals get real names at the first frame.
std::vector<std::shared_ptr<person>> fresh_contestants() {
    std::vector<std::shared_ptr<person>> list;
    list.reserve(contestant_count);
    for (std::size_t i = 0; i < contestant_count; ++i) {
        // Indices 9, 18 and 19 get the second placeholder.
        const bool second_placeholder = i == 9 || i >= 18;
        const std::string_view name = i == 0 ? player_name : second_placeholder ? "eeee" : "wwww";
        list.push_back(std::make_shared<person>(0, std::string(name)));
    }
    return list;
}

// At least two digits, zero-padded: 7 gives "07", 123 gives "123".
std::string two_digits(int value) {
    // Widened before the sign is dropped, because negating the lowest int would overflow. The sign
    // goes back on after padding, so -5 gives "-05".
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    const std::string padded = digits.size() < 2 ? "0" + digits : digits;
    return value < 0 ? "-" + padded : padded;
}

// The text resource split at every line feed, the pieces kept unchanged.
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last line feed is added even when empty, so the result has at least one
    // piece: "a\n\nb" gives "a", "" and "b", and "a\n" gives "a" and "".
    pieces.emplace_back(text.substr(start));
    return pieces;
}

// The per-level fields of Game start afresh with every level; the saved progress and settings stay.
void reset_level_state() {
    Game::game_over = false;
    Game::game_start = false;
    Game::win = false;
    Game::reviral_is = false;
    Game::super_state = false;
    Game::target_score = 0;
    Game::gold_add = 0;
}

void set_text(const engine::Handle<engine::UiText>& label, std::string text) {
    if (engine::UiText* shown = label.get()) shown->text = std::move(text);
}

}  // namespace

// The two lists start with separate person objects; from the first Ranking() on, zj points at
// those of zj_02.
Level_ui_events::Level_ui_events() : zj_02(fresh_contestants()), zj(fresh_contestants()) {}

void Level_ui_events::on_created() {
    // An instance already registered keeps its place when another is created.
    if (!level_Ui_Events) level_Ui_Events = this;
    if (engine::Canvas* fitted = canvas.get()) {
        // Raised to at least 1 by 1, so a screen reported with zero height can't cause a division
        // by zero.
        const glm::vec2 screen = glm::max(glm::vec2(scene().screen_size()), glm::vec2(1.0f));
        // 0 matches the width and 1 the height: 1080 x 1920 is 0.5625 and matches the width, 1536
        // x 2048 is 0.75 and matches the height.
        fitted->match_width_or_height = screen.x / screen.y < narrow_screen_ratio ? 0.0f : 1.0f;
    }
}

// The order matters: the fields are cleared before anything shows them, and Ranking() comes last
// because it prints the player's label and the rivals' names.
void Level_ui_events::on_first_frame() {
    reset_level_state();
    read_words();
    if (miss_quantity_ani) miss_quantity_ani->set_bool("no", false);
    show_level_numbers();
    Fire_base::Level_progression(scene().platform(), engine::ProgressionStatus::start, Game::level);
    name_rivals();
    Ranking();
}

void Level_ui_events::on_frame() {
    show_number(target_quantity_text, shown_kills_, "", Game::target_score);
    show_number(missile_quantity_text, shown_missiles_, missile_prefix_, Game::missile_quantity);
    count_up_gold();
    if (Game::game_over) {
        if (over_ui) over_ui->set_active(true);
        // Cleared again on each frame after the end, so the count-up can't build up: at 60 frames
        // a second it adds about 0.33, which rounds away and leaves Game::gold on the label.
        gold_value = 0.0f;
    }
    no_missiles_.set(miss_quantity_ani.get(), Game::missile_quantity <= 0);
    if (!Game::game_over) show_progress();
    if (shudu_line) shudu_line->set_active(Game::super_state && !Game::game_over);
    for (const engine::Handle<engine::GameObject>& part : energy_parts) {
        if (part) part->set_active(Game::game_start);
    }
}

void Level_ui_events::Ranking() {
    fill_display_order();
    for (int row = 0; row < ranking_rows && static_cast<std::size_t>(row) < zj.size(); ++row) {
        show_row(row, row + 1, *zj[static_cast<std::size_t>(row)]);
        // The player may have stood on another podium row at the last call, so the old highlight
        // is cleared before the new one is set.
        if (row < fourth_row) highlight_row(row, false);
    }
    const int player = player_place();
    if (player < fourth_row) {
        highlight_row(player, true);
        show_fourth_row(false);
    } else {
        show_fourth_row(true);
        // Overwrites the fourth contestant written by the loop: a player at index 6 appears here
        // with rank 7.
        show_row(fourth_row, player + 1, *zj[static_cast<std::size_t>(player)]);
    }
}

void Level_ui_events::Gold_icon_move(int gold_add, const glm::vec3& pos) {
    const engine::Camera* camera = scene().main_camera();
    if (gold_add <= 0 || !camera || !canvasRectTransform || !gold_icon_p) return;
    const glm::vec3 screen = camera->world_to_screen(pos);
    const std::optional<glm::vec2> local =
        engine::screen_point_to_local_point(*canvasRectTransform, glm::vec2(screen), cam2.get());
    if (!local) return;
    engine::Transform& icons = gold_icon_p->transform();
    // One icon per coin, up to 25 and up to the icons that exist: 7 coins scatter 7 icons, 40
    // scatter at most 25.
    const int count = std::min({gold_add, max_gold_icons, icons.child_count()});
    for (int i = 0; i < count; ++i) {
        // Drawn in two separate statements, which fixes the order in which x and y take numbers
        // from the shared random stream.
        const auto a = static_cast<float>(engine::shared_random().range(-icon_scatter, icon_scatter));
        const auto b = static_cast<float>(engine::shared_random().range(-icon_scatter, icon_scatter));
        icons.child(i).set_local_position({local->x + a, local->y + b, 0.0f});
    }
}

void Level_ui_events::Target_icon() {
    if (!target_icon) return;
    // Switched off first, so that a call while the icon is already showing still activates it
    // afresh.
    target_icon->set_active(false);
    target_icon->set_active(true);
}

void Level_ui_events::credit_kill(int id, int amount) {
    // An id outside the list is ignored, without a new ranking.
    if (id < 0 || static_cast<std::size_t>(id) >= zj_02.size()) return;
    zj_02[static_cast<std::size_t>(id)]->quantity += amount;
    Ranking();
}

void Level_ui_events::fill_display_order() {
    // Equal counts keep their fixed order in the ascending sort, so after the reversal the player comes last
    // among equals: at the start of a level, with every count 0, the player shows as rank 20.
    order_.resize(zj_02.size());
    // Indices are sorted instead of the contestants, since reordering zj_02 would send later kills
    // to the wrong id.
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    std::sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
        const int by_kills = ComparePersonByAge::Compare(zj_02[a].get(), zj_02[b].get());
        // std::sort doesn't keep equal elements in order, so the index decides ties. With counts
        // 2, 5, 2 the ascending order is 0, 2, 1, and reversed 1, 2, 0.
        return by_kills != 0 ? by_kills < 0 : a < b;
    });
    std::reverse(order_.begin(), order_.end());
    zj.clear();
    // Copies the shared pointers, so a count or name changed through zj_02 shows in zj too.
    for (std::size_t index : order_) zj.push_back(zj_02[index]);
}

// Gives a 0-based place in zj, valid after fill_display_order(); 0 also when no entry bears the
// player's name.
int Level_ui_events::player_place() const {
    int place = 0;
    for (std::size_t i = 0; i < zj.size(); ++i) {
        if (zj[i]->name == player_name) place = static_cast<int>(i);
    }
    return place;
}

void Level_ui_events::show_level_numbers() const {
    set_text(level_text[0], two_digits(Game::level));
    set_text(level_text[1], two_digits(Game::level + 1));
}

void Level_ui_events::name_rivals() {
    const std::optional<std::string> text = scene().platform().load_text("Pname");
    if (!text || text->empty()) {
        engine::log_warning("rival names: the text resource Pname is missing or empty; placeholders stay");
        return;
    }
    lines = split_lines(*text);
    const int count = static_cast<int>(lines.size());
    // Starts at 1 to keep the player's key name. Names are drawn independently, so two rivals can
    // get the same one.
    for (std::size_t i = 1; i < zj_02.size(); ++i) {
        zj_02[i]->name = lines[static_cast<std::size_t>(engine::shared_random().range(0, count))];
    }
}

// The count climbs by 20 coins a second, so 30 new coins take 1.5 s; the last step may pass the
// target by a fraction of a frame's gain.
void Level_ui_events::count_up_gold() {
    if (gold_value < static_cast<float>(Game::gold_add))
        gold_value += time().delta() * gold_count_up_per_second;
    // Whole coins, halves away from zero.
    const double shown = static_cast<double>(gold_value) + Game::gold;
    show_number(gold_add_text, shown_gold_, "", std::lround(shown));
}

void Level_ui_events::show_number(const engine::Handle<engine::UiText>& label, Shown_number& shown,
                                  std::string_view prefix, long long value) {
    engine::UiText* text = label.get();
    if (!text) return;
    // Compares the label's own text as well, so a text changed elsewhere is put right. The prefix
    // isn't compared: whoever changes it must clear `composed`.
    if (shown.composed && shown.value == value && text->text == shown.text) return;
    shown.text = prefix;
    shown.text += std::to_string(value);
    shown.value = value;
    shown.composed = true;
    text->text = shown.text;
}

void Level_ui_events::show_progress() const {
    if (!jindu_bar || !player_pos || !end_pos) return;
    // The level runs from z = 0 to the end marker; a marker at or behind the start gives no measure, so the
    // bar stays as it is.
    const float end_z = end_pos->transform().position().z;
    if (end_z <= 0.0f) return;
    // With the marker at z = 2000, a player at z = 500 fills a quarter of the bar.
    jindu_bar->set_fill_amount(player_pos->transform().position().z / end_z);
}

void Level_ui_events::read_words() {
    if (auto prefix = Language::translated(scene().platform(), "hud_missile_prefix"))
        missile_prefix_ = *prefix;
    // Forces the missile label to be composed again with the new prefix even if the number stays
    // the same.
    shown_missiles_.composed = false;
    if (auto you = Language::translated(scene().platform(), "hud_you")) player_label_ = *you;
}

bool Level_ui_events::has_row(int row) const {
    // A negative row converts to a huge index and fails the size test; an empty handle counts as
    // no row.
    return static_cast<std::size_t>(row) < paixin_text.size() && paixin_text[static_cast<std::size_t>(row)];
}

// The rank is passed apart from the row because the fourth row can show any place from 4 down. The
// kill count goes into the label's first child, if it has one.
void Level_ui_events::show_row(int row, int rank, const person& entry) const {
    if (!has_row(row)) return;
    engine::UiText& label = *paixin_text[static_cast<std::size_t>(row)];
    // Composed in the label's own text, whose room the row's earlier texts made.
    label.text = std::to_string(rank);
    label.text += ' ';
    label.text += entry.name == player_name ? player_label_ : entry.name;
    engine::Transform& at = label.transform();
    if (at.child_count() == 0) return;
    if (auto* count = at.child(0).object().get_component<engine::UiText>())
        count->text = std::to_string(entry.quantity);
}

// The highlight is the image on the label's parent; disabling that component leaves the row itself
// visible, unlike show_fourth_row(), which switches the whole parent object.
void Level_ui_events::highlight_row(int row, bool on) const {
    if (!has_row(row)) return;
    const engine::Transform* parent = paixin_text[static_cast<std::size_t>(row)]->transform().parent();
    if (!parent) return;
    if (auto* highlight = parent->object().get_component<engine::UiImage>()) highlight->set_enabled(on);
}

void Level_ui_events::show_fourth_row(bool shown) const {
    if (!has_row(fourth_row)) return;
    if (engine::Transform* row = paixin_text[fourth_row]->transform().parent())
        row->object().set_active(shown);
}

}  // namespace skyraid
