#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_mixer.h"
#include "engine/core/platform_services.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_settings.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/ui_system.h"

namespace engine {

class Camera;
class InputSource;

/// Maps the objects of a template copy to their copies, so components can re-point their references.
class CopyMap {
public:
    /// The copy of `original`, or nullptr when it was not part of the copy.
    GameObject* copy_of(const GameObject& original) const;
    /// Re-points a handle that refers into the copied subtree at the copy; leaves other handles alone.
    template <class T>
    void apply(Handle<T>& handle) const {
        T* target = handle.get();
        if (!target) return;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            if (GameObject* copy = copy_of(*target)) handle = Handle<T>(static_cast<T*>(copy));
        } else {
            if (Component* copy = copy_of_component(*target)) handle = Handle<T>(static_cast<T*>(copy));
        }
    }

private:
    friend class Scene;
    Component* copy_of_component(const Component& original) const;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs_;
    // Some copied component's class re-points references after a copy.
    bool remaps_ = false;
};

/// The one scene of the game: it owns every object, runs the frame and rebuilds itself on reload.
/// The build function creates the objects of a fresh scene; it runs at load() and at each reload.
class Scene {
public:
    using BuildFunction = std::function<void(Scene&)>;

    explicit Scene(BuildFunction build = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Builds the scene from the build function (the first load). Components made by the build get
    /// on_created after the whole build, in the order they were added; on_first_frame in the next frame.
    void load();
    /// Asks for a reload at the end of the current frame: every object not marked to survive is destroyed,
    /// then the scene is built again. Handles to destroyed objects read as empty from then on.
    void request_reload() { reload_requested_ = true; }
    /// Number of completed builds (1 after load(), 2 after the first reload, ...).
    int build_count() const { return build_count_; }

    /// Runs one frame that lasted `unscaled_seconds` of real time. The order of a frame:
    ///   1. time    the clock advances (scaled by the time scale set before this frame);
    ///   2. input   touches advance their phases and the input source feeds this frame's touches and
    ///              presses;
    ///   3. first   on_first_frame of components created in earlier frames that have not had it;
    ///   4. clicks  the UI turns finished taps on buttons into clicks, then delivers the presses by
    ///              handler name, so a click always finds its scene set up by step 3;
    ///   5. frame   on_frame of every started, enabled component of an active object, in creation order;
    ///   6. routines that are due resume, in the order they were started;
    ///   7. contacts  dynamic bodies move, volumes that moved are refreshed, contact ends then begins are
    ///              delivered;
    ///   8. destroy objects whose destruction is due go, children with them;
    ///   9. reload  if one was requested, the scene is rebuilt.
    /// The platform renders after step() returns. Objects created in a phase are not stepped in that phase.
    void step(float unscaled_seconds);

    /// Makes an active object (a root when parent is nullptr), owned by the scene. The parent must be one of
    /// this scene's objects and not one being destroyed.
    GameObject& create_object(std::string name, Transform* parent = nullptr);
    /// Makes a template: an object kept under an inactive off-scene root, so it never runs, collides or
    /// shows, while copies of it do.
    GameObject& create_template(std::string name);
    /// Copies `original` with its children and components (field values included) and puts the copy at a
    /// world position and rotation, under `parent` if given. A template's copy is active; a copy of an
    /// inactive object is inactive.
    GameObject& instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    /// Copies `original` keeping its local pose, under `parent` (a root when nullptr). The parent must not be
    /// inside `original`'s own subtree.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    /// Asks for the object's destruction `delay_seconds` of scaled time from now (0: at this frame's
    /// destruction phase). Repeated requests keep the earliest time. The object must be this scene's.
    void destroy(GameObject& object, float delay_seconds = 0);

    /// The first active object with this name, searching the roots in order, each depth first.
    GameObject* find(std::string_view name) const;
    /// The root objects in the order they were made (templates are not among them).
    std::span<GameObject* const> roots() const { return roots_; }
    /// Number of live objects, templates included.
    std::size_t object_count() const { return object_count_; }

    /// The main camera: the first active camera marked main, or nullptr.
    Camera* main_camera() const;

    /// Every live component of engine type T that lists itself here on attaching (cameras, mesh renderers,
    /// canvases, audio sources, ...), in the order they were attached; active or not; none while the scene
    /// is ending. The renderer and the other engine systems walk these lists instead of searching the scene.
    template <class T>
    const std::vector<T*>& listed() const {
        static const std::vector<T*> none;
        if (ending_) return none;
        List<T>& list = list_of<T>();
        if (list.has_holes) close_gaps(list.items, &Component::list_slot_);
        list.has_holes = false;
        return list.items;
    }
    /// Adds a component to its type's list; engine components call it from on_attached().
    template <class T>
    void enlist(T* component) {
        // Inline, as a build enlists thousands of renderers and UI parts: a list that is still to be made or
        // is full is left to a call that keeps nothing across it, so the common path saves no registers.
        const std::size_t index = list_numbers_<T>.load(std::memory_order_relaxed);
        ListBase* list = index < lists_.size() ? lists_[index].get() : nullptr;
        std::vector<T*>* items = list ? &static_cast<List<T>*>(list)->items : nullptr;
        if (!items || items->size() == items->capacity()) return enlist_growing(component);
        static_cast<Component*>(component)->list_slot_ = static_cast<std::uint32_t>(items->size());
        items->push_back(component);
    }
    /// Removes a component from its type's list; engine components call it from their destructor.
    template <class T>
    void delist(T* component) {
        // An ending scene drops its lists whole, and reads them empty meanwhile. Only that test is inline:
        // the thousands of destructors that call this at a scene's end then save no registers for the rest.
        if (!ending_) empty_slot_of(component);
    }

    /// True while the scene's destructor runs: everything in it goes, its lists and contact step with it.
    bool is_ending() const { return ending_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    PhysicsWorld& physics() { return physics_; }
    RoutineScheduler& routines() { return routines_; }
    UiSystem& ui() { return ui_; }
    const UiSystem& ui() const { return ui_; }
    /// The sound mixer the platform's audio thread pulls from; audio sources own its voices.
    AudioMixer& audio() { return audio_; }

    /// Sky, fog and light; reset to the defaults before each build.
    RenderSettings& render_settings() { return render_settings_; }
    const RenderSettings& render_settings() const { return render_settings_; }
    /// The device's services; borrowed, set by the platform before load() (nullptr restores the null ones).
    PlatformServices& platform() const { return *platform_; }
    void set_platform(PlatformServices* platform) { platform_ = platform ? platform : &null_platform_; }

    /// Borrows the source that feeds input events at each frame (nullptr: none).
    void set_input_source(InputSource* source) { input_source_ = source; }
    /// Size of the screen in pixels; cameras project to it.
    glm::ivec2 screen_size() const { return screen_size_; }
    void set_screen_size(glm::ivec2 size) { screen_size_ = size; }

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;

    // Checks that a new object may go under `parent`: one of this scene's objects that is not being
    // destroyed.
    void expect_parent(const Transform* parent) const;
    // Makes an object named `name` (a std::string, moved or copied into it) under `parent`.
    template <class Name>
    GameObject& make_object(Name&& name, Transform* parent);
    GameObject& copy_subtree(const GameObject& original, Transform* parent, CopyMap& map);
    void begin_batch() { ++batch_depth_; }
    void end_batch();
    void request_created(Component& component);
    void create_component(Component& component);
    void refresh_activation(GameObject& object);
    void note_moved(GameObject& object) { physics_.note_moved(object); }
    void on_parent_changed(GameObject& object, bool was_root);
    void destroy_due();
    // Writes the object and its descendants from `out` on, parents before children, marking each as being
    // torn down; returns the end of what it wrote.
    static GameObject** collect_doomed(GameObject& root, GameObject** out);
    void destroy_now(GameObject& root);
    // Takes a component of a destroyed object out of the frame steps' lists.
    void leave_frame_lists(Component& component);
    void compact_behaviours();
    void rebuild();
    void run_first_frames();
    void run_frames();
    // The full test of every behaviour from `slot` on, for a frame in which the runnable list went stale.
    void run_frames_from(std::size_t slot);
    // A component started, was enabled or disabled, or its object was activated, deactivated or destroyed.
    void note_runnable_changed() { runnable_stale_ = true; }
    void list_runnable();
    struct ListBase {
        virtual ~ListBase() = default;
    };
    template <class T>
    struct List final : ListBase {
        std::vector<T*> items;
        // Some items are nullptr, left by delist.
        bool has_holes = false;
    };
    // Each listed type gets a small number of its own at its first use, so finding its list is one index.
    // A type's number starts unnumbered by constant initialisation, so reading it needs no guard.
    static constexpr std::size_t unnumbered = SIZE_MAX;
    template <class T>
    static inline std::atomic<std::size_t> list_numbers_{unnumbered};
    static std::size_t next_list_index();
    template <class T>
    static std::size_t list_index() {
        const std::size_t number = list_numbers_<T>.load(std::memory_order_relaxed);
        return number != unnumbered ? number : number_list<T>();
    }
    template <class T>
    [[gnu::noinline]] static std::size_t number_list() {
        // Scenes on two threads may number a type at once; the first number given stands.
        std::size_t number = unnumbered;
        const std::size_t fresh = next_list_index();
        return list_numbers_<T>.compare_exchange_strong(number, fresh) ? fresh : number;
    }
    // Adds the component to its type's list, making the list or its room first: enlist's rare path.
    template <class T>
    [[gnu::noinline]] void enlist_growing(T* component) {
        List<T>& list = list_of<T>();
        static_cast<Component*>(component)->list_slot_ = static_cast<std::uint32_t>(list.items.size());
        list.items.push_back(component);
    }
    template <class T>
    List<T>& list_of() const {
        const std::size_t index = list_index<T>();
        if (index >= lists_.size()) lists_.resize(index + 1);
        std::unique_ptr<ListBase>& slot = lists_[index];
        if (!slot) slot = std::make_unique<List<T>>();
        return static_cast<List<T>&>(*slot);
    }
    // Empties a component's slot in its type's list. A destroyed object takes its components out one by
    // one; closing each gap at once would shift the whole list every time, so the list closes its gaps the
    // next time it is read.
    template <class T>
    [[gnu::noinline]] void empty_slot_of(T* component) {
        List<T>& list = list_of<T>();
        const std::uint32_t slot = static_cast<Component*>(component)->list_slot_;
        if (slot >= list.items.size() || list.items[slot] != component) return;
        list.items[slot] = nullptr;
        list.has_holes = true;
    }
    // Drops the empty slots of a component list, keeping the order, and tells each component its new `slot`.
    template <class T>
    static void close_gaps(std::vector<T*>& items, std::uint32_t Component::*slot) {
        std::size_t kept = 0;
        for (T* item : items) {
            if (!item) continue;
            static_cast<Component*>(item)->*slot = static_cast<std::uint32_t>(kept);
            items[kept++] = item;
        }
        items.resize(kept);
    }

    BuildFunction build_;
    Time time_;
    Input input_;
    PhysicsWorld physics_;
    RoutineScheduler routines_{time_};
    UiSystem ui_;
    AudioMixer audio_;
    InputSource* input_source_ = nullptr;
    RenderSettings render_settings_;
    NullPlatformServices null_platform_;
    PlatformServices* platform_ = &null_platform_;
    glm::ivec2 screen_size_{540, 960};

    // Live objects, templates included. Each lives in pooled scene memory and is destroyed by the scene: a
    // level makes thousands of objects, and a heap allocation of each, made while building and freed while
    // tearing down, costs more than the rest of its set-up.
    std::size_t object_count_ = 0;
    std::vector<GameObject*> roots_;
    GameObject* template_root_ = nullptr;
    // Components that have had on_created, in that order; destroyed ones become nullptr until compacted.
    std::vector<Component*> behaviours_;
    bool behaviours_have_holes_ = false;
    // The behaviours that get on_frame (started, enabled, on an active object, with a per-frame step), in
    // the same order; made again from behaviours_ in the frame after any of them may have changed. About a
    // third of a level's behaviours are disabled or inactive at any time.
    std::vector<Component*> runnable_;
    bool runnable_stale_ = true;
    // A behaviour still waiting for its first-frame step, with the frame whose end it waits for (the frame
    // in which on_created ran): kept here, not in the component, which only this phase reads it for.
    struct Unstarted {
        Component* component;
        std::int64_t created_frame;
    };
    // The behaviours waiting for their first-frame step, in the same order; destroyed ones become nullptr
    // until the next first-frame phase.
    std::vector<Unstarted> unstarted_;
    // Components waiting for on_created until the current build or copy is complete.
    std::vector<Component*> pending_created_;
    int batch_depth_ = 0;
    std::vector<std::pair<Handle<GameObject>, double>> destroy_requests_;
    std::vector<std::pair<Handle<GameObject>, double>> requests_scratch_;
    // Room for the objects of one destruction, as many as the scene holds, so that collecting them needs no
    // test of room for each.
    std::unique_ptr<GameObject*[]> doomed_room_;
    std::size_t doomed_room_size_ = 0;
    // Room for the original-to-copy pairs of the next instantiate().
    std::vector<std::pair<const GameObject*, GameObject*>> copy_pairs_room_;
    mutable std::vector<std::unique_ptr<ListBase>> lists_;
    bool reload_requested_ = false;
    bool ending_ = false;
    int build_count_ = 0;
};

inline const Time& Component::time() const { return object().scene().time(); }

}  // namespace engine
