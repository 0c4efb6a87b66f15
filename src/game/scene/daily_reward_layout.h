#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace skyraid {

/// Builds the daily-reward panel under `screen` (the start screen's root, a 1080 x 1920 canvas): a dimmed
/// backing, a plate with the title and seven day cards (copies of one card template with a DailyReward,
/// days 1 to 6 in two rows of three, the big day 7 below), the gold icons that fly from the plate's centre to
/// `gold_coin` (the start screen's gold line, on the same canvas; the icons rest there) and the claimed note
/// shown after days 3, 5 and 7. Returns the panel, inactive: the start screen shows it when a reward is due.
engine::GameObject& build_daily_reward_layout(engine::Scene& scene, engine::Transform& screen,
                                              engine::GameObject& gold_coin);

}  // namespace skyraid
