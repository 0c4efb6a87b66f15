/*
 * Starts the platform's game analytics SDK at the first frame and sends it level progression
 * events; without such an SDK both steps do nothing.
 */
#include "game/services/fire_base.h"

#include "engine/core/platform_services.h"
#include "engine/scene/scene.h"

namespace skyraid {

void Fire_base::on_created() {
    if (!fire_Base) fire_Base = this;
}

void Fire_base::on_first_frame() {
    if (engine::GameAnalyticsSdk* sdk = scene().platform().game_analytics_sdk()) sdk->initialize();
}

std::string Fire_base::progression_name(int level) {
    const std::string digits = std::to_string(level);
    // Level 7 gets one zero, "level07"; 123 stays "level123". The size test also keeps the
    // unsigned 2 - size from wrapping for three digits or more.
    return "level" + (digits.size() < 2 ? std::string(2 - digits.size(), '0') : "") + digits;
}

void Fire_base::Level_progression(engine::PlatformServices& platform, engine::ProgressionStatus status,
                                  int level) {
    if (engine::GameAnalyticsSdk* sdk = platform.game_analytics_sdk())
        sdk->add_progression_event(status, progression_name(level), level);
}

}  // namespace skyraid
