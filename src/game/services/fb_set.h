#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class SocialSdk;
}

namespace skyraid {

/// The social analytics service: starts the social SDK, signals app activation and logs the level's app
/// events ("level3Start", "level3Win", "level3Fail"). Save copies its object once per process and it keeps
/// itself through reloads, so one instance serves every level; reach it through fb_set.
class FB_set : public engine::Copyable<FB_set> {
public:
    /// The live instance; reads empty before one registers and once its object is gone.
    static inline engine::Handle<FB_set> fb_set;

    /// Registers in fb_set when the slot holds no live instance, then signals activation when the SDK is
    /// already initialised, or initialises it.
    void on_created() override;
    /// Marks its object to survive scene reloads.
    void on_first_frame() override;

    /// Logs the app event `name` + `status` ("level3" + "Win") with `level` as its value to sum.
    void Level_process(std::string_view name, int level, std::string_view status);
    /// Logs the app event `name` with no value.
    void Ads_statistics(std::string_view name);
    /// Logs the app event `name` with `ads_id` as its value.
    void Ads_statistics(std::string_view name, int ads_id);

    /// The SDK's initialisation-complete callback: signals activation, or logs that initialisation failed.
    void InitCallback();
    /// The SDK's hide callback: the game's clock stops (time scale 0) while the SDK covers the game and runs
    /// again (1) when `game_shown`.
    void OnHideUnity(bool game_shown);

    /// "level" followed by the level number without leading zeros: the app events' name before the status.
    static std::string level_event_name(int level);

private:
    // The platform's SDK (borrowed from the platform); nullptr where there is none.
    engine::SocialSdk* sdk_ = nullptr;
};

}  // namespace skyraid
