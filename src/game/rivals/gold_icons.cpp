#include "game/rivals/gold_icons.h"

#include <cstdint>

#include "engine/math/interpolation.h"
#include "engine/math/random.h"
#include "engine/math/same_bits.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "game/state/game.h"

namespace skyraid {

// Two cache lines hold all of an icon a frame reads, since the rooms of components start on a line.
static_assert(sizeof(Gold_icons) <= 128);

namespace {

// Canvas units per frame, not scaled by frame time: at 60 frames a second an icon crosses the screen in well
// under a second.
constexpr int min_step = 10;
constexpr int max_step_exclusive = 20;
constexpr float collect_scale_rate = 3.0f;
constexpr float collect_lifetime_seconds = 2.0f;

// The icons of a flight are siblings homing on one counter, so the walk up the UI tree that places their
// parent and the counter is made by the first of them in a frame and read by the rest. A layout that moves
// later in the same frame is caught up with in the next.
struct SharedLayout {
    const engine::Scene* scene = nullptr;
    std::int64_t frame = -1;
    // Ids, never reused, tell the objects apart even across scenes that reuse the same memory.
    engine::ObjectId parent;
    engine::ObjectId goal;
    // Whether the goal is laid out at all (it has a rectangle), and where.
    bool goal_placed = false;
    engine::UiRect::Placement parent_placement;
    glm::vec2 goal_center{0.0f};
    // Counts up whenever the objects or what was found for them change (never 0), so an icon that saw the
    // same number before knows the layout around it stands as it did.
    std::uint64_t version = 0;
};
SharedLayout layout;

bool same_placement(const engine::UiRect::Placement& a, const engine::UiRect::Placement& b) {
    return a.local.min == b.local.min && a.local.max == b.local.max && a.origin == b.origin &&
           a.scale == b.scale;
}

// Walks the UI tree for the first icon of a frame (or of another flight).
void lay_out(const engine::Scene& scene, std::int64_t frame, const engine::UiRect& own,
             engine::ObjectId parent_id, const engine::GameObject& goal) {
    const auto* goal_rect = goal.get_component<engine::UiRect>();
    const engine::UiRect::Placement parent_placement = own.parent_placement();
    const glm::vec2 goal_center = goal_rect ? goal_rect->canvas_rect().center() : glm::vec2(0.0f);
    const bool unchanged = layout.scene == &scene && layout.parent == parent_id && layout.goal == goal.id() &&
                           layout.goal_placed == (goal_rect != nullptr) &&
                           same_placement(layout.parent_placement, parent_placement) &&
                           layout.goal_center == goal_center;
    if (!unchanged) ++layout.version;
    layout.scene = &scene;
    layout.frame = frame;
    layout.parent = parent_id;
    layout.goal = goal.id();
    layout.goal_placed = goal_rect != nullptr;
    layout.parent_placement = parent_placement;
    layout.goal_center = goal_center;
}

const SharedLayout& shared_layout(const engine::Scene& scene, const engine::UiRect& own,
                                  const engine::GameObject& goal) {
    const engine::Transform* parent = own.transform().parent();
    const engine::ObjectId parent_id = parent ? parent->object().id() : engine::ObjectId{};
    const std::int64_t frame = scene.time().frame_count();
    const bool fresh = layout.frame == frame && layout.scene == &scene && layout.parent == parent_id &&
                       layout.goal == goal.id();
    if (!fresh) lay_out(scene, frame, own, parent_id, goal);
    return layout;
}

}  // namespace

void Gold_icons::on_first_frame() {
    Game::icon_move = false;
    if (day_re_gold) return;
    if (const std::optional<glm::vec2> goal = end_local_position()) {
        transform().set_local_position({*goal, 0.0f});
    }
}

void Gold_icons::on_frame() {
    if (Game::icon_move) home();
    if (day_re) {
        step_towards(glm::vec2(0.0f));
        const float blend = time().delta() * collect_scale_rate;
        transform().set_local_scale(engine::lerp(transform().local_scale(), glm::vec3(1.0f), blend));
        scene().destroy(object(), collect_lifetime_seconds);
    }
}

const engine::UiRect* Gold_icons::find_own_rect() {
    own_rect_ = object().get_component<engine::UiRect>();
    return own_rect_;
}

std::optional<glm::vec2> Gold_icons::end_local_position() {
    goal_inputs_ = {};
    const engine::UiRect* own = own_rect_;
    if (!own) own = find_own_rect();
    const engine::GameObject* goal_object = end_pos.get();
    if (!own || !goal_object) return std::nullopt;
    const auto* goal = goal_object->get_component<engine::UiRect>();
    if (!goal) return std::nullopt;
    return goal_in(own->placement(), goal->canvas_rect().center());
}

void Gold_icons::home() {
    const engine::UiRect* own = own_rect_;
    if (!own) own = find_own_rect();
    const engine::GameObject* goal_object = end_pos.get();
    if (!own || !goal_object) return;
    const SharedLayout& shared = shared_layout(scene(), *own, *goal_object);
    if (!shared.goal_placed) return;
    const engine::Transform& at = transform();
    const GoalInputs inputs{shared.version,
                            glm::vec2(at.local_position()),
                            glm::vec2(at.local_scale()),
                            own->anchor_min,
                            own->anchor_max,
                            own->pivot};
    if (!engine::same_bits(inputs, goal_inputs_)) {
        goal_inputs_ = inputs;
        goal_ = goal_in(own->placed_in(shared.parent_placement), shared.goal_center);
    }
    if (goal_) step_towards(*goal_);
}

// UI positions count from anchors, so the goal is found on the canvas and taken back through the parent's
// scale into this icon's local offsets.
std::optional<glm::vec2> Gold_icons::goal_in(const engine::UiRect::Placement& placed,
                                             const glm::vec2& goal_center) const {
    const glm::vec2 own_scale(transform().local_scale());
    if (own_scale.x == 0.0f || own_scale.y == 0.0f) return std::nullopt;
    const glm::vec2 parent_scale = placed.scale / own_scale;
    if (parent_scale.x == 0.0f || parent_scale.y == 0.0f) return std::nullopt;
    const glm::vec2 canvas_offset = goal_center - placed.origin;
    return glm::vec2(transform().local_position()) + canvas_offset / parent_scale;
}

// The copied pointer is the original's rectangle; the copy looks its own up at its first home.
void Gold_icons::remap_references(const engine::CopyMap& /*map*/) { own_rect_ = nullptr; }

void Gold_icons::step_towards(const glm::vec2& goal) {
    const glm::vec3 local = transform().local_position();
    // The step is drawn even by an icon at rest, so the shared random stream runs on as it always has.
    const auto step = static_cast<float>(engine::shared_random().range(min_step, max_step_exclusive));
    // An icon resting on its goal stays put without telling the scene it moved.
    if (local.x == goal.x && local.y == goal.y && local.z == 0.0f) return;
    move_towards(goal, step);
}

void Gold_icons::move_towards(const glm::vec2& goal, float step) {
    const glm::vec3 local = transform().local_position();
    const glm::vec2 here(local);
    const glm::vec2 to_goal = goal - here;
    const float distance = glm::length(to_goal);
    const glm::vec3 next{distance <= step ? goal : here + to_goal * (step / distance), 0.0f};
    if (next != local) transform().set_local_position(next);
}

}  // namespace skyraid
