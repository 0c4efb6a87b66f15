/*
 * Connects the game to the platform's social SDK, from activation to app events. An SDK that is
 * already initialised is activated at creation; otherwise activation waits for InitCallback().
 * Where the platform has no SDK, sdk_ stays null and the logging calls do nothing.
 */
#include "game/services/fb_set.h"

#include "engine/core/log.h"
#include "engine/core/platform_services.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/services/social_sdk.h"

namespace skyraid {

void FB_set::on_created() {
    // A second instance leaves the slot alone yet still goes through the start below, and its init
    // callbacks then reach the registered instance.
    if (!fb_set) fb_set = this;
    sdk_ = scene().platform().social_sdk();
    if (!sdk_) return;
    if (sdk_->is_initialized()) {
        sdk_->activate_app();
        return;
    }
    // The SDK may answer after this object is gone, so the callbacks go through the slot.
    sdk_->init(
        [] {
            if (FB_set* service = fb_set.get()) service->InitCallback();
        },
        [](bool game_shown) {
            if (FB_set* service = fb_set.get()) service->OnHideUnity(game_shown);
        });
}

void FB_set::on_first_frame() { object().survive_reload(); }

void FB_set::Level_process(std::string_view name, int level, std::string_view status) {
    if (sdk_)
        sdk_->log_app_event(std::string(name) + std::string(status), static_cast<float>(level), nullptr);
}

void FB_set::Ads_statistics(std::string_view name) {
    if (sdk_) sdk_->log_app_event(name, std::nullopt, nullptr);
}

void FB_set::Ads_statistics(std::string_view name, int ads_id) {
    if (sdk_) sdk_->log_app_event(name, static_cast<float>(ads_id), nullptr);
}

void FB_set::InitCallback() {
    // The callback brings no result of its own, so success is read back from the SDK.
    if (sdk_ && sdk_->is_initialized())
        sdk_->activate_app();
    else
        engine::log_info("analytics: the social SDK failed to initialise");
}

void FB_set::OnHideUnity(bool game_shown) { scene().time().set_time_scale(game_shown ? 1.0f : 0.0f); }

std::string FB_set::level_event_name(int level) { return "level" + std::to_string(level); }

}  // namespace skyraid
