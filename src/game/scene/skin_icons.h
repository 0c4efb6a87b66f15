#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace skyraid {

/// Draws the skin cards' fighter icons the first time the skin panel opens: they are some 250 shapes, and
/// most runs never open the panel. Sits on the panel's opener, beside the Panel_switch that shows it.
class Skin_icons : public engine::Copyable<Skin_icons> {
public:
    /// Each card's fighter frame, skin 0 first; the icons go in as their children. Empty entries are skipped.
    std::vector<engine::Handle<engine::GameObject>> frames;

    /// Handler "Skin_open": draws the icons if they are not drawn yet, then opens the panel through the
    /// Panel_switch on the same object.
    void Open();

    /// Re-points the frames when the opener is copied with the cards.
    void remap_references(const engine::CopyMap& map) override;

private:
    bool drawn_ = false;
};

}  // namespace skyraid
