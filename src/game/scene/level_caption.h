#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace skyraid {

/// Writes "LEVEL n" (in the game's language: the texts of prefix_key and suffix_key around the number) into
/// the UiText on its object at its first frame, when the language is chosen, the save file has been read and
/// Game::level is the level about to be played. With `number` set it shows that instead ("DAY 3").
class Level_caption : public engine::Copyable<Level_caption> {
public:
    /// The words before the number where the language file lacks prefix_key.
    std::string prefix = "LEVEL ";
    /// The words after the number where the language file lacks suffix_key.
    std::string suffix;
    /// Language-file keys of the words before and after the number.
    std::string prefix_key = "start_level_prefix";
    std::string suffix_key = "start_level_suffix";
    /// The number shown; Game::level when unset.
    std::optional<int> number;
    void on_first_frame() override;
};

}  // namespace skyraid
