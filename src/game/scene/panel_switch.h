#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Canvas;
class GameObject;
class UiButton;
}  // namespace engine

namespace skyraid {

/// Opens and closes a panel that is a canvas of its own, for the start screen's controls: opening activates
/// the canvas's object and shows the canvas; closing hides the canvas and leaves its object running, so the
/// panel's components go on with their work out of sight. Both click.
class Panel_switch : public engine::Copyable<Panel_switch> {
public:
    /// The panel; may be empty (then only the click sounds).
    engine::Handle<engine::Canvas> panel;

    /// Handlers "Shop_open", "Skin_open": shows the panel.
    void Open();
    /// Handler "Skin_close": hides the panel.
    void Close();

    void remap_references(const engine::CopyMap& map) override;
};

/// Makes `button` a control bound to `handler` that runs `action` of a Panel_switch on it for `panel`.
engine::UiButton& bind_panel_switch(engine::GameObject& button, const std::string& handler,
                                    engine::Canvas& panel, void (Panel_switch::*action)());

}  // namespace skyraid
