#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class UiText;
}

namespace skyraid {

/// One row of the final ranking on the end-of-level screen: at its first frame it shows the contestant at
/// its place (rank and name, the shown gold, the kills) from the HUD's display-ordered ranking, the player's
/// row in its own colour; then it slides sideways into place, lower rows later.
class Over_pai : public engine::Copyable<Over_pai> {
public:
    /// The row's place in the final ranking, 0 for the first, at most 19.
    int id = 0;
    /// Background colour of the player's row (linear RGBA 0..1), given to the row's own UiImage.
    glm::vec4 color_bg{1.0f};
    /// At least three texts: [0] rank and name ("5  you"), [1] gold ("+ 478"), [2] kills ("3").
    std::vector<engine::Handle<engine::UiText>> t;

    /// Fills the row from entry `id` of the HUD's ranking; nothing without a HUD or an entry there.
    void on_first_frame() override;
    /// Blends the local x towards 0 by frame time × (20 − 1.5 × id), clamped to 0..1; z becomes 0.
    void on_frame() override;

    void remap_references(const engine::CopyMap& map) override;
};

}  // namespace skyraid
