#pragma once

#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object_id.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

/// One object of the scene: a name, a tag, an active flag, a transform and a list of components.
/// Objects are made and destroyed only through their Scene, which owns them.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // Inline, so that a teardown ends each of its thousands of objects without a call.
    ~GameObject() = default;

    /// The name other code may look the object up by (Scene::find).
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    /// The one text tag the game tests in contacts ("ground", "target", ...); empty by default. The text
    /// lives as long as the process.
    const std::string& tag() const { return *tag_; }
    void set_tag(std::string_view tag) { tag_ = &kept_tag(tag); }
    bool has_tag(std::string_view tag) const { return *tag_ == tag; }

    /// The object's own active flag.
    bool active_self() const { return active_self_; }
    /// True when the object and all its parents are active: only then does it run, collide and show.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    /// Activating runs what the object had pending (on_created, then on_first_frame in the next first-frame
    /// phase); deactivating ends its routines and takes its volumes out of the contact step.
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    /// Adds a component, constructed from `args`, owned by the object. During play, on_created runs at once
    /// if the object is active; during a scene build or a copy, once the build or copy is complete. Not on an
    /// object the scene is destroying (from on_destroyed, say), which would delete it unannounced.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->type_ = &component_type<T>();
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    /// The first component of type T (or derived from it), or nullptr. T is a concrete component or a base
    /// that declares its component_kind; the test compares type records, with no dynamic_cast.
    template <class T>
    T* get_component() const {
        const ComponentType& type = component_type<T>();
        for (const auto& component : components_) {
            if (component->is_a(type)) return static_cast<T*>(component.get());
        }
        return nullptr;
    }
    /// The first component of type T on this object or its descendants (depth first, active or not).
    template <class T>
    T* get_component_in_children() const {
        if (T* own = get_component<T>()) return own;
        for (const Transform* child : transform_.children()) {
            if (T* found = child->object().get_component_in_children<T>()) return found;
        }
        return nullptr;
    }
    /// The components in the order they were added.
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    /// The scene that owns the object.
    Scene& scene() const { return scene_; }
    /// The object's id; handles use it to tell whether the object still lives.
    ObjectId id() const { return id_; }
    /// Keeps the object (with its children) through scene reloads. A child is made a root first.
    void survive_reload();
    bool survives_reload() const { return survives_reload_; }
    /// True once destruction has been requested for a time that has come (it goes at this frame's
    /// destruction phase); such an object gets no new contacts.
    bool is_being_destroyed() const;

private:
    friend class PhysicsWorld;
    friend class Scene;
    friend class Transform;

    GameObject(Scene& scene, std::string&& name, ObjectId id);
    GameObject(Scene& scene, const std::string& name, ObjectId id);
    void attach(std::unique_ptr<Component>&& component);
    // Makes room for more components, then attaches this one: out of line, so that attaching into room
    // already made (every copy's components, most added ones) saves no registers for the growth.
    void attach_after_growing(std::unique_ptr<Component>&& component);
    // The process's one copy of the text `tag`, made at its first use. A game has a handful of tags and
    // thousands of objects carrying them: each object points at its tag's copy, which a template's copies
    // share, instead of holding a string of its own.
    static const std::string& kept_tag(std::string_view tag);
    // The tag of an object without one.
    inline static const std::string no_tag_{};

    // What the frame reads of an object (its scene, whether it runs, its volume for the contact step) sits
    // beside the head of its transform, so a move or a step touches as few of its cache lines as it can.
    Scene& scene_;
    // With a single volume, its record in the contact step, so a move queues it without a look through the
    // components.
    std::uint32_t collider_record_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    // Carries a trigger volume: a move of the object then reaches the contact step.
    bool has_collider_ = false;
    // Carries more than one volume.
    bool has_colliders_ = false;
    Transform transform_{*this};
    std::string name_;
    const std::string* tag_ = &no_tag_;
    // In the scene's pooled memory, as the components themselves are.
    std::vector<std::unique_ptr<Component>, scene_memory::Allocator<std::unique_ptr<Component>>> components_;
    ObjectId id_;
    bool survives_reload_ = false;
    // Set once the scene has begun destroying the object; it is deleted before that destruction ends.
    bool torn_down_ = false;
    // Scaled time at which destruction is due; infinity while none was requested.
    double destroy_at_ = std::numeric_limits<double>::infinity();
};

inline Transform& Component::transform() const { return object().transform(); }
inline Scene& Component::scene() const { return object().scene(); }

}  // namespace engine
