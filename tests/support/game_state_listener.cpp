/*
 * Hooks into gtest's start-of-test event and puts the state record, then the singleton slots and
 * two loose flags, then the random source back to fixed values.
 */
#include "game_state_listener.h"

#include "engine/math/random.h"
#include "game/rivals/level_ui_events.h"
#include "game/services/ads_show.h"
#include "game/services/fb_set.h"
#include "game/services/fire_base.h"
#include "game/state/au_ctrl.h"
#include "game/state/game.h"
#include "game/state/language.h"
#include "game/state/player_name.h"
#include "game/state/save.h"

namespace test_support {

// Fixture code runs after this, so what SetUp stores in the state record, such as the claimed
// reward day, lasts into the test body.
void GameStateListener::OnTestStart(const testing::TestInfo&) {
    skyraid::Game::reset_to_defaults();
    skyraid::Au_ctrl::au_Ctrl.reset();
    skyraid::Level_ui_events::level_Ui_Events.reset();
    skyraid::Ads_show::ads_Show.reset();
    skyraid::FB_set::fb_set.reset();
    skyraid::Fire_base::fire_Base.reset();
    skyraid::Language::language.reset();
    skyraid::Language::isChineseVersion = false;
    skyraid::Player_name::player_name.reset();
    skyraid::Save::file_known = false;
    engine::shared_random().seed(default_seed);
}

}  // namespace test_support
