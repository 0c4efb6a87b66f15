/*
 * Serves single lines of a text resource by index, loading and splitting the whole text on each
 * call.
 */
#include "game/state/player_name.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/platform_services.h"
#include "engine/scene/scene.h"
#include "game/state/text_resource.h"

namespace skyraid {

void Player_name::on_created() {
    if (!player_name) player_name = this;
}

std::optional<std::string> Player_name::Localization(int id) const {
    const std::optional<std::string> text = scene().platform().load_text("Name");
    // A missing resource gives an empty list, so the range check below rejects every id.
    const std::vector<std::string_view> lines = text ? text_lines(*text) : std::vector<std::string_view>{};
    if (id < 0 || static_cast<std::size_t>(id) >= lines.size()) {
        engine::log_error("text: \"Name\" has no line " + std::to_string(id));
        return std::nullopt;
    }
    // The views point into the local text, so the line must be copied before returning.
    return std::string(lines[static_cast<std::size_t>(id)]);
}

}  // namespace skyraid
