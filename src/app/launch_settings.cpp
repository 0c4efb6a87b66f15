#include "app/launch_settings.h"

#include <string>

#include "game/state/game.h"
#include "game/state/save.h"

namespace app {

engine::LocalDate local_date(const Date& date) { return {date.year, date.month, date.day}; }

void apply_start_level(const Options& options, engine::PlatformServices& services) {
    if (!options.level) return;
    const std::string save_file = skyraid::Save::file_path_in(services.persistent_data_path());
    if (!services.storage().exists(save_file)) skyraid::Game::level = *options.level;
}

// The sandbox ad networks draw from their own stream, so ad settings never change a level's layout.
void configure_ads(sandbox::AdSandbox& ads, const Options& options) {
    ads.configure(options.ads);
    if (options.seed) ads.seed(*options.seed ^ sandbox::AdSandbox::default_seed);
}

}  // namespace app
