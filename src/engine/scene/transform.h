#pragma once

#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene_memory.h"

namespace engine {

class GameObject;

/// Where an object is: a local pose relative to its parent (or the world, for a root) and its place in the
/// hierarchy. The world position, rotation, scale and matrix are computed from the parent chain when first
/// asked for and kept until the transform or one of its parents changes (a change marks the whole subtree
/// below it stale). The volumes of every transform that goes stale are reported to the contact step, which
/// refreshes only those.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The object this transform belongs to.
    GameObject& object() const { return owner_; }

    /// Position relative to the parent, in the parent's units (world units for a root).
    glm::vec3 local_position() const { return local_position_; }
    void set_local_position(const glm::vec3& position) {
        local_position_ = position;
        invalidate_world();
    }
    /// Rotation relative to the parent (normalised as it is set).
    glm::quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(const glm::quat& rotation) {
        local_rotation_ = glm::normalize(rotation);
        invalidate_world();
    }
    /// The same for a rotation glm::normalize gave already, kept as it is: what set_local_rotation would keep
    /// of the rotation that was normalised, without normalising it twice.
    void set_normalized_local_rotation(const glm::quat& rotation) {
        local_rotation_ = rotation;
        invalidate_world();
    }
    /// Local Euler angles (pitch, yaw, roll) in degrees; see math/rotation.h for the conventions.
    glm::vec3 local_euler() const;
    void set_local_euler(const glm::vec3& pitch_yaw_roll_degrees);
    /// Scale relative to the parent, per local axis.
    glm::vec3 local_scale() const { return local_scale_; }
    void set_local_scale(const glm::vec3& scale) {
        local_scale_ = scale;
        invalidate_world();
    }

    /// World position, in world units.
    glm::vec3 position() const {
        if (world_stale_) refresh_world();
        return world_position_;
    }
    void set_position(const glm::vec3& position);
    /// World rotation.
    glm::quat rotation() const {
        if (world_stale_) refresh_world();
        return world_rotation_;
    }
    void set_rotation(const glm::quat& rotation) {
        set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
    }
    /// World Euler angles (pitch, yaw, roll) in degrees.
    glm::vec3 euler() const;
    void set_euler(const glm::vec3& pitch_yaw_roll_degrees);
    /// World scale per local axis, as the product of the scales up the chain (shear from rotated,
    /// unevenly scaled parents is not represented).
    glm::vec3 lossy_scale() const {
        if (world_stale_) refresh_world();
        return world_scale_;
    }
    /// Sets the local scale that gives this world scale under the current parent: the parent's world scale
    /// divides out per axis (an axis the parent squashes to 0 takes the value as it is).
    void set_lossy_scale(const glm::vec3& world_scale);
    /// Sets position and rotation in the world at once.
    void set_pose(const glm::vec3& position, const glm::quat& rotation) {
        set_position(position);
        set_rotation(rotation);
    }

    /// The object's local axes in world space (unit length).
    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;
    /// Turns the object so its forward axis points at `target` with its up axis as close to world up as
    /// possible. Does nothing when the target is at the object's own position.
    void look_at(const glm::vec3& target);

    /// A point given in this object's local space, in world space.
    glm::vec3 transform_point(const glm::vec3& local_point) const;
    /// A world point in this object's local space.
    glm::vec3 inverse_transform_point(const glm::vec3& world_point) const;
    /// The local-to-world matrix (translation, rotation, scale).
    glm::mat4 local_to_world() const;

    /// The parent, or nullptr for a root.
    Transform* parent() const { return parent_; }
    /// Puts the object under `parent` (nullptr: make it a root) as its last child. With keep_world_pose the
    /// world position, rotation and scale stay as they were; otherwise the local values are kept.
    /// A parent inside the object's own subtree, or in another scene, is refused (nothing changes). Neither
    /// the object nor the parent may be one the scene is destroying.
    void set_parent(Transform* parent, bool keep_world_pose = true);
    /// Number of direct children.
    int child_count() const { return static_cast<int>(children_.size()); }
    /// Direct child number `index` (0 .. child_count() - 1), in the order they were attached.
    Transform& child(int index) const;
    /// The direct children in order.
    std::span<Transform* const> children() const { return children_; }
    /// Moves the object to the first place among its parent's children (a root stays where it is); the
    /// others keep their order behind it.
    void set_as_first_sibling();
    /// True when `ancestor` is this transform or one of its parents.
    bool is_descendant_of(const Transform& ancestor) const;

private:
    friend class Scene;

    // Marks the world forms of this transform and its descendants stale. A stale transform's descendants
    // are all stale too (a world form is only ever computed after its parent's), so the walk stops there.
    // Most moves are of transforms stale already (nothing asked where they are since they last moved, as
    // for every object of a headless run), so that test is made where the move is.
    void invalidate_world() {
        if (!world_stale_ || !matrix_stale_) invalidate_fresh_world();
    }
    void invalidate_fresh_world();
    // Tells this transform that `child`'s world form or matrix was just made.
    void note_fresh_child(const Transform& child) const {
        if (!child_fresh_) {
            child_fresh_ = true;
            fresh_child_ = const_cast<Transform*>(&child);
        } else if (fresh_child_ != &child) {
            fresh_child_ = const_cast<Transform*>(this);
        }
    }
    // Computes the world forms of a stale transform (and of its stale parents).
    void refresh_world() const;
    void detach_from_parent();

    // The fields a frame reads and writes come first and together (the flags, the local pose, then the world
    // forms), so that a move or a query touches one or two cache lines of its object: a level frame moves or
    // asks about a few hundred transforms scattered over the scene's memory, and waits on the lines it
    // touches more than it computes.
    GameObject& owner_;
    Transform* parent_ = nullptr;
    // The world forms below are valid while the matching flag is clear.
    mutable bool world_stale_ = true;
    mutable bool matrix_stale_ = true;
    // Set when a child's world form or matrix is made, cleared when the children are marked stale again:
    // while it is clear every child is stale already, so marking this subtree stops here. Most moved
    // objects' children (the models' parts) are never asked where they are.
    mutable bool child_fresh_ = false;
    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale_{1.0f};
    mutable glm::vec3 world_position_{0.0f};
    mutable glm::quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 world_scale_{1.0f};
    // While child_fresh_ is set, the one child made fresh since the children were last marked, or this
    // transform itself once more than one was. A moved rival's one fresh child is its volume's, among model
    // parts that nothing asks about, so the mark goes to that child alone without reading the others' lines.
    mutable Transform* fresh_child_ = nullptr;
    // In the scene's pooled memory, as a level's thousands of objects are.
    std::vector<Transform*, scene_memory::Allocator<Transform*>> children_;
    // Only drawing asks for the matrix, so it is made the first time it is asked for: objects never drawn
    // (and every object of a headless run) do without it. It lives in scene memory, as the object does,
    // since a rendered level makes thousands.
    mutable scene_memory::UniquePtr<glm::mat4> world_matrix_;
};

}  // namespace engine
