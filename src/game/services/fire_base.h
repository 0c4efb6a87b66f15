#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/services/game_analytics_sdk.h"

namespace engine {
class PlatformServices;
}

namespace skyraid {

/// The game-analytics service: initialises the SDK at its first frame. The screens report progressions
/// straight to the SDK, most simply through Level_progression().
class Fire_base : public engine::Copyable<Fire_base> {
public:
    /// The live instance; nothing reads it.
    static inline engine::Handle<Fire_base> fire_Base;

    /// Registers in fire_Base when the slot holds no live instance.
    void on_created() override;
    /// Initialises the platform's game-analytics SDK, if it has one.
    void on_first_frame() override;

    /// "level" followed by the level number with at least two digits ("level03", "level123").
    static std::string progression_name(int level);
    /// Reports `status` of the progression progression_name(level) with `level` as the score to the
    /// platform's game-analytics SDK; nothing where the platform has none.
    static void Level_progression(engine::PlatformServices& platform, engine::ProgressionStatus status,
                                  int level);
};

}  // namespace skyraid
