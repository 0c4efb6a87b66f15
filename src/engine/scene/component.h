#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/contract.h"
#include "engine/routine/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_memory.h"

namespace engine {

class Collider;
class CopyMap;
class GameObject;
class Scene;
class Time;
class Transform;

/// Names a component class and the component class it derives from (void for Component itself), for
/// lookups by type. Copyable declares it for every concrete component; an intermediate base that lookups
/// should find (an abstract family of components, say) declares its own `component_kind`.
template <class Self, class Base>
struct ComponentKind {
    using self = Self;
    using base = Base;
};

/// What the scene may skip for a component class, answered from the entry points it overrides, so that no
/// class can claim less than it does.
struct ComponentSkips {
    /// False for classes with neither a first-frame nor a per-frame step: the frame loop never visits them.
    bool frame_calls = true;
    /// False for classes with a first-frame step and no per-frame one: they wait for their first frame like
    /// the rest, and the frame loop then leaves them out.
    bool every_frame = true;
    /// False for classes that override none of the entry points (on_created to on_deactivated): nothing
    /// waits for them, so they count as created as soon as they are on an active object, without joining
    /// the queue of a build or copy. A level holds thousands of such renderers, shapes and UI rectangles.
    bool life_cycle = true;
    /// False for classes that keep no references to re-point after a copy (remap_references is Component's
    /// own): a copy made only of such classes skips the re-pointing pass, as most of a level's copies can.
    bool remaps = true;
};

/// One record per component class, linked to the record of its nearest base that declares a
/// component_kind: a lookup compares record addresses, and walks the links to find derived classes.
struct ComponentType {
    /// The record of the base class; nullptr for Component's own. Static, never owned.
    const ComponentType* base;
    /// What the scene may skip for components made as this class (read in the record, not asked by a
    /// virtual call, since a build asks it for each of thousands of components).
    ComponentSkips skips;
};

/// Holds the one record of component class T (below).
template <class T>
struct ComponentTypeRecord;

/// What the scene may skip for class T; defined below, once Component's entry points are declared.
template <class T>
constexpr ComponentSkips skips_of();

/// True when T declares its own component_kind, rather than only inheriting one from a base.
template <class T>
inline constexpr bool declares_component_kind = std::is_same_v<typename T::component_kind::self, T>;

/// The record of component class T (one that declares its component_kind).
template <class T>
constexpr const ComponentType& component_type() {
    static_assert(declares_component_kind<T>,
                  "a class found by type declares its component_kind (Copyable<T> does it for T)");
    return ComponentTypeRecord<T>::value;
}

template <class T>
struct ComponentTypeRecord {
    using Base = typename T::component_kind::base;
    /// The record of the nearest base that declares a component_kind, nullptr for Component.
    static constexpr const ComponentType* base_record() {
        if constexpr (std::is_void_v<Base>) {
            return nullptr;
        } else {
            return &component_type<typename Base::component_kind::self>();
        }
    }
    /// The record itself; its address is T's identity.
    static constexpr ComponentType value{base_record(), skips_of<T>()};
};

/// A piece of behaviour attached to one scene object. The scene calls its entry points:
///   on_created      once, when the object is first active (at once for objects made during play; after the
///                   whole build for a scene load; after the whole copy for a template copy);
///   on_first_frame  once, in the first-frame phase of the first frame that starts after on_created;
///   on_frame        every frame after that, while the object is active and the component enabled;
///   on_contact_begin / on_contact_end  when a trigger contact of this object, or of the body it owns,
///                   begins or ends (see physics/physics_world.h);
///   on_activated / on_deactivated  each time the component starts or stops taking part: after on_created,
///                   when its object becomes active or inactive in the hierarchy, when it is enabled or
///                   disabled;
///   on_animation_event  when an animation clip played by an Animator on the object fires a named event;
///   on_destroyed    once, when the object is destroyed, if on_created ran.
/// A component lives exactly as long as its object; copies of template objects copy their components with
/// the copy constructor, so fields are copied as values (see Copyable below).
class Component {
public:
    using component_kind = ComponentKind<Component, void>;

    Component() = default;
    // Inline, so that each component's destructor ends without a call into an empty one.
    virtual ~Component() = default;

    /// Components take their room from the scene's pooled memory rather than the heap: a level makes and
    /// drops thousands of them at once. Their rooms start on a cache line, as the frame's steps read them.
    static void* operator new(std::size_t bytes) {
        return scene_memory::take(bytes, scene_memory::Start::on_cache_line);
    }
    static void operator delete(void* room, std::size_t bytes) noexcept {
        scene_memory::give_back(room, bytes);
    }

    /// The object this component is attached to; only an attached component has one (add it with
    /// GameObject::add_component before using its object, transform, scene or clock).
    GameObject& object() const {
        SKYRAID_EXPECT(owner_ != nullptr, "component used before it was added to an object");
        return *owner_;
    }
    // The frame asks for these thousands of times, so they are inline: transform() and scene() are defined
    // after GameObject (game_object.h) and time() after Scene (scene.h), the first places each is complete.
    /// The object's transform.
    inline Transform& transform() const;
    /// The scene the object lives in.
    inline Scene& scene() const;
    /// The scene's clock.
    inline const Time& time() const;

    /// A disabled component gets no first-frame or per-frame calls and no contacts; its routines still run.
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    /// True when the component is enabled and its object active in the hierarchy.
    bool is_active_and_enabled() const;

    /// Starts a timed routine owned by this component. It runs at once until its first wait, then resumes
    /// on later frames; it ends with the component, or when the object is deactivated. A component whose
    /// object is inactive starts nothing (the routine is dropped), as in common engines.
    void start_routine(Routine routine);
    /// Ends every routine this component owns.
    void stop_routines();

    virtual void on_created() {}
    virtual void on_first_frame() {}
    // Defined out of line: seen here, its empty body would have the frame loop test every component it steps
    // against it before the call.
    virtual void on_frame();
    virtual void on_contact_begin(Collider& /*other*/) {}
    virtual void on_contact_end(Collider& /*other*/) {}
    virtual void on_destroyed() {}
    virtual void on_activated() {}
    virtual void on_deactivated() {}
    virtual void on_animation_event(std::string_view /*name*/) {}

    /// True when the component is of class `type` or of a class derived from it.
    bool is_a(const ComponentType& type) const {
        for (const ComponentType* t = type_; t; t = t->base) {
            if (t == &type) return true;
        }
        return false;
    }

    /// A field-by-field copy for a template copy; Copyable<T> writes it.
    virtual std::unique_ptr<Component> clone() const = 0;
    /// After a copy: point handle fields that referred into the copied subtree at the copies
    /// (map.apply(field) for each such field). References elsewhere stay as they are.
    virtual void remap_references(const CopyMap& /*map*/) {}

protected:
    /// Engine components the contact step looks for on objects without a type test.
    enum class EngineKind : std::uint8_t { none, collider, body };
    explicit Component(EngineKind kind) : engine_kind_(kind) {}

    /// Copies only what a copy should keep (its class and enabled); owner, life-cycle state and routines
    /// start afresh.
    Component(const Component& other)
        : type_(other.type_), enabled_(other.enabled_), engine_kind_(other.engine_kind_) {}
    Component& operator=(const Component&) = delete;

    /// False only before the component is added to an object.
    bool is_attached() const { return owner_ != nullptr; }

    /// Engine-internal hook for components the engine itself knows (colliders, bodies, cameras): called right
    /// after the component is attached to its object, before on_created.
    virtual void on_attached() {}
    /// What the scene may skip for this component's class.
    const ComponentSkips& skips() const { return type_->skips; }

private:
    friend class GameObject;
    friend class PhysicsWorld;
    friend class Scene;

    // Packed without holes, so that a class's own first fields share the cache line of its head: a frame
    // step reads that line first. The transform is found through the owner, at a fixed place in it.
    GameObject* owner_ = nullptr;
    // The class the component was made as; set when it is added to its object, copied with it.
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    EngineKind engine_kind_ = EngineKind::none;
    bool created_ = false;
    bool started_ = false;
    // The behaviour slot of a component outside the scene's list of frame steps.
    static constexpr std::uint32_t no_behaviour_slot = UINT32_MAX;
    // Places in the scene's list of frame steps and in its engine type's list, so leaving either is one step.
    std::uint32_t behaviour_slot_ = no_behaviour_slot;
    std::uint32_t list_slot_ = 0;
};

/// Which of Component's entry points a class overrides, itself or through a base between it and Component:
/// a pointer to an entry point it only inherits still points into Component.
template <class T>
struct EntryPoints {
    template <class Entry, class Inherited>
    static constexpr bool own = !std::is_same_v<Entry, Inherited>;

    static constexpr bool frame = own<decltype(&T::on_frame), decltype(&Component::on_frame)>;
    static constexpr bool remap = own<decltype(&T::remap_references), decltype(&Component::remap_references)>;
    static constexpr bool first_frame =
        own<decltype(&T::on_first_frame), decltype(&Component::on_first_frame)>;
    static constexpr bool any = frame || first_frame ||
                                own<decltype(&T::on_created), decltype(&Component::on_created)> ||
                                own<decltype(&T::on_contact_begin), decltype(&Component::on_contact_begin)> ||
                                own<decltype(&T::on_contact_end), decltype(&Component::on_contact_end)> ||
                                own<decltype(&T::on_destroyed), decltype(&Component::on_destroyed)> ||
                                own<decltype(&T::on_activated), decltype(&Component::on_activated)> ||
                                own<decltype(&T::on_deactivated), decltype(&Component::on_deactivated)>;
};

template <class T>
constexpr ComponentSkips skips_of() {
    using Entries = EntryPoints<T>;
    return {.frame_calls = Entries::frame || Entries::first_frame,
            .every_frame = Entries::frame,
            .life_cycle = Entries::any,
            .remaps = Entries::remap};
}

/// Base for concrete components: gives them clone() through their copy constructor; their type record
/// tells the scene which of its steps the class can skip, from the entry points it overrides.
/// Usage: class Player_ctrl : public Copyable<Player_ctrl> { ... };
template <class Derived, class Base = Component>
class Copyable : public Base {
public:
    using component_kind = ComponentKind<Derived, Base>;
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        static_assert(alignof(Derived) <= alignof(std::max_align_t),
                      "pooled components are ordinarily aligned");
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
