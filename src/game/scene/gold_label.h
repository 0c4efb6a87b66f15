#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace skyraid {

/// Shows the player's gold (Game::gold) on the UiText of its object, with an optional prefix; the text is
/// rewritten only when the balance changes.
class Gold_label : public engine::Copyable<Gold_label> {
public:
    /// Written before the number, e.g. "GOLD ".
    std::string prefix;

    void on_frame() override;

private:
    // The balance shown; none yet at first.
    std::optional<int> shown_;
};

}  // namespace skyraid
