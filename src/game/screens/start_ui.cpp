#include "game/screens/start_ui.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_text.h"
#include "game/state/game.h"

namespace skyraid {

namespace {

constexpr int last_reward_day = 7;
constexpr int rating_level = 4;

}  // namespace

void Start_ui::on_first_frame() {
    scene().time().set_target_frame_rate(60);
    if (Game::day == 0) Game::day = 1;
    const engine::LocalDate today = scene().platform().local_date();
    day_time = today.day;
    mon_time = today.month;
    // The year is not compared: a reward collected on 5 March is not due again on 5 March a year later.
    const bool new_date = mon_time != Game::mon_time || day_time != Game::day_time;
    if (day_receive && Game::day <= last_reward_day && new_date) day_receive->set_active(true);
    if (pingjia_bg && !Game::pingJia && Game::level == rating_level) pingjia_bg->set_active(true);
}

void Start_ui::on_frame() {
    if (gold_text) gold_text->text = std::to_string(Game::gold);
}

void Start_ui::Start_button() {
    if (set_BG_ani) set_BG_ani->object().set_active(false);
    Game::game_start = true;
    object().set_active(false);
}

void Start_ui::remap_references(const engine::CopyMap& map) {
    map.apply(set_BG_ani);
    map.apply(gold_text);
    map.apply(day_receive);
    map.apply(pingjia_bg);
}

}  // namespace skyraid
