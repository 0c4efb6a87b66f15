#pragma once

#include <string>

#include "engine/scene/component.h"

namespace skyraid {

/// Writes "LEVEL n" into the UiText on its object at its first frame, when the save file has been read and
/// Game::level is the level about to be played.
class Level_caption : public engine::Copyable<Level_caption> {
public:
    /// The words before the number.
    std::string prefix = "LEVEL ";
    void on_first_frame() override;
};

}  // namespace skyraid
