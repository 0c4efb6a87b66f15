#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace skyraid {

/// Opens and closes a panel driven by the Animator on the same object: the object's first child (the
/// panel's content) is shown while the animator's "close" is false, and hidden when the closing clip fires
/// its end event, "closed". A closed panel thus takes no taps and covers nothing.
class Panel_fold : public engine::Copyable<Panel_fold> {
public:
    /// The end event of the closing clip.
    static constexpr std::string_view closed_event = "closed";

    /// Shows the content as soon as "close" turns false.
    void on_frame() override;
    /// Hides the content when the closing clip ends.
    void on_animation_event(std::string_view name) override;

private:
    void show_content(bool shown);
};

}  // namespace skyraid
