#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "game/rivals/person.h"

namespace engine {
class Animator;
class Camera;
class Canvas;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

namespace skyraid {

/// The in-level HUD on the HUD canvas: missiles, kills, the gold count-up, progress to the end marker, the
/// level numbers, the speed lines, the flying gold icons and the live kill ranking of the player against 19
/// named rivals. It sets the level up at its first frame and shows the end-of-level screen once the level
/// is over. One live instance per scene load, reachable through level_Ui_Events.
class Level_ui_events : public engine::Copyable<Level_ui_events> {
public:
    /// Builds both ranking lists, 20 entries each of their own: "you", then placeholder rival names.
    Level_ui_events();

    /// The end-of-level screen, activated every frame while the level is over.
    engine::Handle<engine::GameObject> over_ui;
    /// Missiles left ("X11").
    engine::Handle<engine::UiText> missile_quantity_text;
    /// Animator of the missile counter; its boolean "no" is true while no missile is left.
    engine::Handle<engine::Animator> miss_quantity_ani;
    /// Progress along the level, fill 0 at the start to 1 at the end marker.
    engine::Handle<engine::UiImage> jindu_bar;
    /// [0] the current level, [1] the next one, at least two digits ("07").
    std::array<engine::Handle<engine::UiText>, 2> level_text;
    /// The gold counter: Game::gold plus the counted-up share of Game::gold_add, whole coins.
    engine::Handle<engine::UiText> gold_add_text;
    /// Gold of this level counted up so far on the display, climbing 20 a second towards Game::gold_add.
    float gold_value = 0.0f;
    /// The live instance; reads empty before it registers and once its scene load is gone.
    static inline engine::Handle<Level_ui_events> level_Ui_Events;
    /// The camera the HUD canvas stands in front of; empty for an overlay canvas.
    engine::Handle<engine::Camera> cam2;
    /// The HUD's full-canvas rectangle: hit points land in its local space, pivot at the canvas centre.
    engine::Handle<engine::UiRect> canvasRectTransform;
    /// Parent of the flying gold icons, at least 25 children, laid out in canvasRectTransform's local space.
    engine::Handle<engine::GameObject> gold_icon_p;
    /// The level's target goal, written by the level layout for the start screen; not shown here.
    int target_quatity = 0;
    /// The player's fighter; progress is its z over end_pos's z.
    engine::Handle<engine::GameObject> player_pos;
    /// The level's end marker, ahead of the start (z > 0); at z <= 0 the progress bar holds still.
    engine::Handle<engine::GameObject> end_pos;
    /// Kill indicator that replays its appearance each time it is activated.
    engine::Handle<engine::GameObject> target_icon;
    /// The HUD canvas, fitted to the screen's shape when the HUD is created.
    engine::Handle<engine::Canvas> canvas;
    /// Targets destroyed in this level.
    engine::Handle<engine::UiText> target_quantity_text;
    /// The ranking rows, at least four: each shows "rank name"; its first child's text shows the kills and
    /// its parent's image is the highlight of the player's row. The fourth row's parent is the whole row.
    std::vector<engine::Handle<engine::UiText>> paixin_text;
    /// Speed-lines overlay, shown while the super shield is up and the level runs.
    engine::Handle<engine::GameObject> shudu_line;
    /// The player's energy bar; the player controller sets its fill every frame.
    engine::Handle<engine::UiImage> emery_image;
    /// The energy bar's label and track, shown once the level runs: the start screen's lowest buttons sit
    /// where they are, and the bar only fills in flight.
    std::vector<engine::Handle<engine::GameObject>> energy_parts;
    /// The ranking in fixed order: [0] the player "you", [i] the rival fighter with id i (1..19). Kill
    /// credits add here. The records are shared with zj (and with copies of this component).
    std::vector<std::shared_ptr<person>> zj_02;
    /// The ranking in display order, most kills first; refilled from zj_02 by every Ranking().
    std::vector<std::shared_ptr<person>> zj;
    /// The candidate rival names read from the text resource "Pname" at the first frame, one per line.
    std::vector<std::string> lines;

    /// Registers in level_Ui_Events when the slot holds no live instance, and fits the canvas: match the
    /// width on screens narrower than 0.6 (width / height), the height otherwise.
    void on_created() override;
    /// Resets the per-level fields of Game, shows the level numbers, reports the level start, names the
    /// rivals and shows the ranking.
    void on_first_frame() override;
    /// Shows kills, missiles, the gold count-up, the end screen, progress and the speed lines.
    void on_frame() override;

    /// Refreshes the ranking rows from zj_02: ranks 1 to 3, the player's row highlighted when among them,
    /// otherwise a fourth row with the player's own rank and kills.
    void Ranking();
    /// Scatters min(gold_add, 25) gold icons up to 200 canvas units around the screen point of `pos` (world
    /// units); nothing for gold_add <= 0. The icons only move; the caller starts their flight.
    void Gold_icon_move(int gold_add, const glm::vec3& pos);
    /// Replays the kill indicator's appearance: deactivates and reactivates target_icon.
    void Target_icon();
    /// How the ranking shows the player's own entry ("you"), in the device's language.
    const std::string& player_label() const { return player_label_; }
    /// Adds `amount` kills to zj_02[id] and refreshes the ranking; ids without an entry (outside 0..19) are
    /// ignored. Id 0 is the player, 1..19 the rival fighters.
    void credit_kill(int id, int amount);

private:
    void show_level_numbers() const;
    void name_rivals();
    void count_up_gold();
    // zj becomes the records of zj_02, most kills first.
    void fill_display_order();
    // Index in zj of the last entry named "you"; 0 when there is none.
    int player_place() const;
    void show_progress() const;
    void show_row(int row, int rank, const person& entry) const;
    void highlight_row(int row, bool on) const;
    void show_fourth_row(bool shown) const;
    bool has_row(int row) const;
    // The words the HUD composes texts from, in the device's language; read once per load.
    void read_words();

    // Shown before the missile count ("X11").
    std::string missile_prefix_ = "X";
    // Shown for the player's own entry in the ranking rows ("you").
    std::string player_label_ = "you";
    // What a counter label was last given: the number and the text composed for it.
    struct Shown_number {
        long long value = 0;
        std::string text;
        bool composed = false;
    };
    // Shows `prefix` and `value` on `label`. The counters show the same numbers for many frames, so a label
    // that still holds the text composed for the same number is left as it is.
    static void show_number(const engine::Handle<engine::UiText>& label, Shown_number& shown,
                            std::string_view prefix, long long value);
    Shown_number shown_kills_;
    Shown_number shown_missiles_;
    Shown_number shown_gold_;
    // The missile counter's "no", told every frame.
    engine::AnimatorParameter no_missiles_{"no"};
    // Room for the sort of fill_display_order, kept so that a kill credited mid-flight allocates nothing.
    std::vector<std::size_t> order_;
};

}  // namespace skyraid
