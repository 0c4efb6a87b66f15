#include "engine/scene/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/contract.h"
#include "engine/math/rotation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

glm::vec3 Transform::local_euler() const { return quat_to_euler(local_rotation_); }

void Transform::set_local_euler(const glm::vec3& pitch_yaw_roll_degrees) {
    set_local_rotation(euler_to_quat(pitch_yaw_roll_degrees));
}

void Transform::set_position(const glm::vec3& position) {
    set_local_position(parent_ ? parent_->inverse_transform_point(position) : position);
}

glm::vec3 Transform::euler() const { return quat_to_euler(rotation()); }

void Transform::set_euler(const glm::vec3& pitch_yaw_roll_degrees) {
    set_rotation(euler_to_quat(pitch_yaw_roll_degrees));
}

glm::vec3 Transform::forward() const { return forward_of(rotation()); }
glm::vec3 Transform::up() const { return up_of(rotation()); }
glm::vec3 Transform::right() const { return right_of(rotation()); }

void Transform::look_at(const glm::vec3& target) {
    const glm::vec3 offset = target - position();
    const float length = glm::length(offset);
    if (length < 1e-6f) return;
    const glm::vec3 direction = offset / length;
    // Looking straight up or down, world up cannot serve as the up hint; world forward can.
    const glm::vec3 up_hint =
        std::abs(direction.y) > 0.9999f ? glm::vec3(0, 0, direction.y > 0 ? -1 : 1) : glm::vec3(0, 1, 0);
    set_rotation(glm::quatLookAtLH(direction, up_hint));
}

// Up the chain in a loop rather than by recursion: the same arithmetic, level by level, without a call for
// each parent.
glm::vec3 Transform::transform_point(const glm::vec3& local_point) const {
    glm::vec3 point = local_point;
    for (const Transform* t = this; t; t = t->parent_) {
        point = t->local_position_ + t->local_rotation_ * (t->local_scale_ * point);
    }
    return point;
}

glm::vec3 Transform::inverse_transform_point(const glm::vec3& world_point) const {
    const glm::vec3 in_parent = parent_ ? parent_->inverse_transform_point(world_point) : world_point;
    const glm::vec3 unrotated = glm::inverse(local_rotation_) * (in_parent - local_position_);
    // A zero scale squashes a whole axis; map back to its centre rather than dividing by zero.
    glm::vec3 result;
    for (int axis = 0; axis < 3; ++axis) {
        result[axis] = local_scale_[axis] != 0.0f ? unrotated[axis] / local_scale_[axis] : 0.0f;
    }
    return result;
}

glm::mat4 Transform::local_to_world() const {
    if (!matrix_stale_) return *world_matrix_;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_);
    local = glm::scale(local, local_scale_);
    if (!world_matrix_) world_matrix_ = scene_memory::make_unique<glm::mat4>();
    if (parent_) {
        *world_matrix_ = parent_->local_to_world() * local;
        parent_->note_fresh_child(*this);
    } else {
        *world_matrix_ = local;
    }
    matrix_stale_ = false;
    return *world_matrix_;
}

Transform& Transform::child(int index) const {
    SKYRAID_EXPECT(index >= 0 && index < child_count(), "child index out of range");
    return *children_[static_cast<std::size_t>(index)];
}

bool Transform::is_descendant_of(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::set_parent(Transform* parent, bool keep_world_pose) {
    // The scene deletes what it is destroying at once: an object moved into or out of that would be left
    // pointing at a deleted parent, or deleted while still listed as a root.
    SKYRAID_EXPECT(!owner_.torn_down_, "moved an object that is being destroyed");
    SKYRAID_EXPECT(!parent || !parent->object().torn_down_, "parent is being destroyed");
    if (parent == parent_) return;
    if (parent && (parent->is_descendant_of(*this) || &parent->object().scene() != &owner_.scene())) return;

    const glm::vec3 world_position = position();
    const glm::quat world_rotation = rotation();
    const glm::vec3 world_scale = lossy_scale();
    const bool was_root = parent_ == nullptr;

    detach_from_parent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Before anything hears of the move: activation handlers may already ask where the object is, or cast
    // a ray that meets the volumes below it.
    invalidate_world();
    owner_.scene().physics().reassign_subtree(owner_);
    owner_.scene().on_parent_changed(owner_, was_root);

    if (keep_world_pose) {
        // Through the setters, which mark the subtree stale again if anything read it in between.
        set_lossy_scale(world_scale);
        set_pose(world_position, world_rotation);
    }
}

void Transform::set_lossy_scale(const glm::vec3& world_scale) {
    const glm::vec3 parent_scale = parent_ ? parent_->lossy_scale() : glm::vec3(1.0f);
    glm::vec3 scale;
    for (int axis = 0; axis < 3; ++axis) {
        scale[axis] = parent_scale[axis] != 0.0f ? world_scale[axis] / parent_scale[axis] : world_scale[axis];
    }
    set_local_scale(scale);
}

void Transform::set_as_first_sibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const auto place = std::find(siblings.begin(), siblings.end(), this);
    std::rotate(siblings.begin(), place, place + 1);
}

void Transform::detach_from_parent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The parent's other children are all stale if this was the one made fresh.
    if (parent_->child_fresh_ && parent_->fresh_child_ == this) parent_->child_fresh_ = false;
    parent_ = nullptr;
}

// Volumes whose transform goes stale are queued for the contact step here, in the same walk: a stale
// transform's volumes were queued when it went stale (or when they were added), so nothing below one is
// missed. The children are looked at only when one of them was made fresh since they were last marked.
void Transform::invalidate_fresh_world() {
    world_stale_ = true;
    matrix_stale_ = true;
    if (owner_.has_collider_) owner_.scene().note_moved(owner_);
    if (!child_fresh_) return;
    child_fresh_ = false;
    // Only children made fresh need marking; the rest are stale already.
    if (fresh_child_ != this) {
        fresh_child_->invalidate_world();
        return;
    }
    for (Transform* child : children_) child->invalidate_world();
}

// The same arithmetic as walking the chain on every query, so cached and fresh values agree to the bit: the
// position goes through the parents' transform_point, the rotation and scale multiply the parent's.
void Transform::refresh_world() const {
    if (parent_) {
        if (parent_->world_stale_) parent_->refresh_world();
        world_position_ = parent_->transform_point(local_position_);
        world_rotation_ = parent_->world_rotation_ * local_rotation_;
        world_scale_ = parent_->world_scale_ * local_scale_;
        parent_->note_fresh_child(*this);
    } else {
        world_position_ = local_position_;
        world_rotation_ = local_rotation_;
        world_scale_ = local_scale_;
    }
    world_stale_ = false;
}

}  // namespace engine
