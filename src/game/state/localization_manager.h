#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "game/state/text_resource.h"

namespace skyraid {

/// Fills the UiText on its object with the text of `key` in the language Language chose: at its first
/// frame, or already when its object is created after a live Language has chosen (a label in a panel shown
/// later then never shows a frame of the other language). A language file that is missing or stops at a
/// format error leaves the label's text as it was (and logs why); a key the file lacks leaves the label
/// empty.
class LocalizationManager : public engine::Copyable<LocalizationManager> {
public:
    /// The text resource read: "Chinese" or "English", set at the first frame.
    std::string language;
    /// The key of this label's text; set in the scene.
    std::string key;
    /// The pairs read from the resource, shared by every label reading the same text; nullptr before
    /// Localization().
    std::shared_ptr<const Key_values> dic;

    /// Writes the label when a live Language has already chosen.
    void on_created() override;
    /// Picks the resource, reads it and writes the label, unless that happened when the object was created.
    void on_first_frame() override;
    /// Reads the resource named by `language` into `dic`; false (with a log line) when it is missing or
    /// stopped at a format error.
    bool Localization();
    /// The value stored for `key`, or nullopt when the resource gave none.
    std::optional<std::string> GetValue(std::string_view key) const;

private:
    void fill_label();
    bool filled_ = false;
};

}  // namespace skyraid
