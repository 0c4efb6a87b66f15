#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace skyraid {

/// Gives one line of the "Name" text resource by its index.
class Player_name : public engine::Copyable<Player_name> {
public:
    /// The registered instance; empty before one registers and once its object is gone.
    static inline engine::Handle<Player_name> player_name;

    /// Registers in player_name when the slot holds no live instance.
    void on_created() override;
    /// Line `id` (from 0) of "Name", read afresh; nullopt (with a log line) when the resource is missing or
    /// has no such line.
    std::optional<std::string> Localization(int id) const;
};

}  // namespace skyraid
