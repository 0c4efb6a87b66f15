#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui_rect.h"

namespace skyraid {

/// One flying gold icon of the HUD: it waits on the gold counter, is scattered around a hit by
/// Level_ui_events::Gold_icon_move and homes back while Game::icon_move is set. With day_re it instead
/// shrinks into its parent's centre and goes (the daily reward's collect animation). The icon and end_pos
/// are UI rectangles on one canvas.
class Gold_icons : public engine::Copyable<Gold_icons> {
public:
    // What a frame reads comes first, all of it within the component's first two cache lines (a level's
    // 25 icons rest on the counter and read it every frame).
    /// Runs the collect animation: home on (0, 0), grow to full scale, destroyed 2 s after first seen.
    bool day_re = false;
    /// Keeps the icon where the scene put it at creation instead of moving it onto end_pos.
    bool day_re_gold = false;
    /// The gold counter icon the flight ends on; assigned by the scene.
    engine::Handle<engine::GameObject> end_pos;

    /// Clears Game::icon_move and, unless day_re_gold, puts the icon on end_pos.
    void on_first_frame() override;
    /// Homes on end_pos while Game::icon_move is set; runs the collect animation while day_re is set.
    void on_frame() override;
    /// Leaves a copy to find its own rectangle.
    void remap_references(const engine::CopyMap& map) override;

private:
    // The local position that puts the icon's pivot on the centre of end_pos's rectangle, worked out afresh;
    // nullopt while either is not laid out on a canvas (no UiRect, or scaled to nothing).
    std::optional<glm::vec2> end_local_position();
    // One frame of the flight home: the goal as end_local_position() gives it, from the layout above the icon
    // and around end_pos that the frame's first icon with the same parent and goal found, and a step towards
    // it. Nothing moves, and nothing is drawn, while the goal is not laid out.
    void home();
    // Looks the icon's own rectangle up and keeps it; nullptr while it has none.
    const engine::UiRect* find_own_rect();
    // Moves the local position (x, y; z becomes 0) towards `goal` by a random whole step of 10 to 19 units,
    // never past it.
    void step_towards(const glm::vec2& goal);
    // The move of step_towards() by `step` units, for an icon found away from its goal; out of line, so an
    // icon resting on the counter takes the short way.
    [[gnu::noinline]] void move_towards(const glm::vec2& goal, float step);
    // The local position that puts the pivot on `goal_center` (canvas units) when the icon stands at
    // `placed`; nullopt when the icon or its parent is scaled to nothing.
    std::optional<glm::vec2> goal_in(const engine::UiRect::Placement& placed,
                                     const glm::vec2& goal_center) const;

    // The icon's own rectangle, looked up while missing. It is a component of the icon's own object, so it
    // lives as long as the icon does, and a plain pointer to it needs no test of the object's id.
    const engine::UiRect* own_rect_ = nullptr;
    // What the last goal from a shared layout was worked out from: the layout's version, the icon's local
    // position and scale across the canvas and its anchors and pivot (its size does not move the pivot,
    // nor do the z values). An icon resting on the counter finds them all as they were, bit for bit, and
    // reads its goal back instead of working it out again. No padding, so the bytes compared are the
    // values.
    struct GoalInputs {
        std::uint64_t layout_version = 0;
        glm::vec2 position{0.0f};
        glm::vec2 scale{0.0f};
        glm::vec2 anchor_min{0.0f};
        glm::vec2 anchor_max{0.0f};
        glm::vec2 pivot{0.0f};
    };
    static_assert(sizeof(GoalInputs) == sizeof(std::uint64_t) + 10 * sizeof(float));
    GoalInputs goal_inputs_;
    std::optional<glm::vec2> goal_;
};

}  // namespace skyraid
