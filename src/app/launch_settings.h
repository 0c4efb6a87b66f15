#pragma once

#include "app/options.h"
#include "engine/core/platform_services.h"
#include "platform/sandbox/ad_sandbox.h"

namespace app {

/// The device date the platform's services answer for a --date option.
engine::LocalDate local_date(const Date& date);

/// --level picks the starting level of a fresh install only: sets Game::level when the save file is missing
/// from the services' data folder, which must be readable by then; a saved game keeps its own.
void apply_start_level(const Options& options, engine::PlatformServices& services);

/// Gives the sandbox ad networks the --ads settings, and a run's seed one stream apart from the game's.
void configure_ads(sandbox::AdSandbox& ads, const Options& options);

}  // namespace app
