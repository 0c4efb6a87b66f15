#include "engine/scene/scene.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <span>
#include <utility>

#include "engine/camera/camera.h"
#include "engine/core/contract.h"
#include "engine/input/input_source.h"
#include "engine/scene/scene_memory.h"

namespace engine {
namespace {

// The passes over the doomed objects ask for the object this many places ahead: the objects lie apart in
// memory, and a pass that waited on each read in turn would spend most of its time waiting.
constexpr std::size_t read_ahead = 8;

// Asks for the cache line at `address` without waiting for it.
void read_soon(const void* address) { __builtin_prefetch(address); }

GameObject* find_in_subtree(GameObject& object, std::string_view name) {
    if (!object.active_in_hierarchy()) return nullptr;
    if (object.name() == name) return &object;
    for (Transform* child : object.transform().children()) {
        if (GameObject* found = find_in_subtree(child->object(), name)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* CopyMap::copy_of(const GameObject& original) const {
    for (const auto& [from, to] : pairs_) {
        if (from == &original) return to;
    }
    return nullptr;
}

Component* CopyMap::copy_of_component(const Component& original) const {
    GameObject* copy = copy_of(original.object());
    if (!copy) return nullptr;
    const auto originals = original.object().components();
    for (std::size_t i = 0; i < originals.size(); ++i) {
        if (originals[i].get() == &original) return copy->components()[i].get();
    }
    return nullptr;
}

Scene::Scene(BuildFunction build) : build_(std::move(build)) {}

Scene::~Scene() {
    ending_ = true;
    // Destroy roots last to first so children and later objects go before what they may refer to.
    while (!roots_.empty()) destroy_now(*roots_.back());
    if (template_root_) destroy_now(*template_root_);
}

void Scene::load() {
    render_settings_ = RenderSettings{};
    begin_batch();
    if (build_) build_(*this);
    ++build_count_;
    end_batch();
}

void Scene::step(float unscaled_seconds) {
    time_.advance(unscaled_seconds);

    input_.begin_frame();
    if (input_source_) input_source_->feed(time_.frame_count(), input_);

    run_first_frames();
    // Clicks come after the first-frame steps: a tap or press in the first frame after a load must find the
    // screens already set up, or their set-up would undo what the click did.
    ui_.process(*this);
    run_frames();
    routines_.resume_due();

    physics_.step(time_.delta());

    destroy_due();
    if (reload_requested_) rebuild();
}

void Scene::run_first_frames() {
    const std::int64_t frame = time_.frame_count();
    // Indexes, not iterators: components made by a first-frame step are appended and wait for the next frame.
    // Those that keep waiting close up at the front, in their order.
    std::size_t waiting = 0;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        const Unstarted entry = unstarted_[i];
        Component* component = entry.component;
        if (!component) continue;
        if (entry.created_frame >= frame || !component->is_active_and_enabled()) {
            unstarted_[waiting++] = entry;
            continue;
        }
        component->started_ = true;
        note_runnable_changed();
        component->on_first_frame();
    }
    unstarted_.resize(waiting);
}

void Scene::run_frames() {
    if (runnable_stale_) list_runnable();
    for (Component* component : runnable_) {
        component->on_frame();
        // What this step switched on or off (or started a routine that does) must show later in this same
        // frame: the rest of the frame takes the full test.
        if (runnable_stale_) {
            run_frames_from(component->behaviour_slot_ + 1);
            return;
        }
    }
}

void Scene::run_frames_from(std::size_t slot) {
    for (std::size_t i = slot; i < behaviours_.size(); ++i) {
        Component* component = behaviours_[i];
        // The test of is_active_and_enabled(), written out so that it is inlined for every component.
        if (!component || !component->started_ || !component->enabled_ ||
            !component->owner_->active_in_hierarchy_)
            continue;
        component->on_frame();
    }
}

void Scene::list_runnable() {
    runnable_.clear();
    for (Component* component : behaviours_) {
        if (component && component->started_ && component->enabled_ &&
            component->owner_->active_in_hierarchy_ && component->skips().every_frame)
            runnable_.push_back(component);
    }
    runnable_stale_ = false;
}

void Scene::expect_parent(const Transform* parent) const {
    if (!parent) return;
    SKYRAID_EXPECT(&parent->object().scene() == this, "parent belongs to another scene");
    SKYRAID_EXPECT(!parent->object().torn_down_, "parent is being destroyed");
}

template <class Name>
GameObject& Scene::make_object(Name&& name, Transform* parent) {
    expect_parent(parent);
    GameObject& ref = *new (scene_memory::take(sizeof(GameObject), scene_memory::Start::on_cache_line))
                          GameObject(*this, std::forward<Name>(name), object_slots::allocate());
    ++object_count_;
    if (parent) {
        ref.transform_.parent_ = parent;
        // Room for two at the first child: scene memory rounds the room for one up to 16 bytes anyway.
        if (parent->children_.capacity() == 0) parent->children_.reserve(2);
        parent->children_.push_back(&ref.transform_);
        ref.active_in_hierarchy_ = parent->object().active_in_hierarchy();
    } else {
        roots_.push_back(&ref);
    }
    return ref;
}

GameObject& Scene::create_object(std::string name, Transform* parent) {
    return make_object(std::move(name), parent);
}

GameObject& Scene::create_template(std::string name) {
    if (!template_root_) {
        template_root_ = &make_object(std::string("templates"), nullptr);
        // The template root is no root of the scene: it is never found, stepped or shown.
        roots_.pop_back();
        template_root_->active_self_ = false;
        template_root_->active_in_hierarchy_ = false;
    }
    return make_object(std::move(name), &template_root_->transform());
}

GameObject& Scene::copy_subtree(const GameObject& original, Transform* parent, CopyMap& map) {
    // The name is copied straight into the copy, without a string in between.
    GameObject& copy = make_object(original.name(), parent);
    copy.tag_ = original.tag_;
    copy.active_self_ = original.active_self_;
    copy.active_in_hierarchy_ = original.active_self_ && (!parent || parent->object().active_in_hierarchy());
    copy.transform_.local_position_ = original.transform_.local_position_;
    copy.transform_.local_rotation_ = original.transform_.local_rotation_;
    copy.transform_.local_scale_ = original.transform_.local_scale_;
    map.pairs_.emplace_back(&original, &copy);
    // Sized up front: a copy has exactly its original's components and children.
    copy.components_.reserve(original.components_.size());
    copy.transform_.children_.reserve(original.transform_.children_.size());
    for (const auto& component : original.components_) {
        map.remaps_ |= component->skips().remaps;
        copy.attach(component->clone());
    }
    for (const Transform* child : original.transform_.children_)
        copy_subtree(child->object(), &copy.transform_, map);
    return copy;
}

GameObject& Scene::instantiate(const GameObject& original, Transform* parent) {
    // A copy put inside its own original would be copied again while the copy walks the original's children.
    SKYRAID_EXPECT(!parent || !parent->is_descendant_of(original.transform()),
                   "copy placed inside the object it copies");
    begin_batch();
    CopyMap map;
    // The pairs' room is kept from one copy to the next: a level build makes thousands of copies. A copy
    // made while this one runs finds it taken and makes its own.
    map.pairs_.swap(copy_pairs_room_);
    GameObject& copy = copy_subtree(original, parent, map);
    // Most copies (scenery, gold, sky stones) hold only renderers and such, with nothing to re-point.
    if (map.remaps_) {
        for (const auto& [from, to] : map.pairs_) {
            for (const auto& component : to->components_) component->remap_references(map);
        }
    }
    map.pairs_.clear();
    copy_pairs_room_.swap(map.pairs_);
    end_batch();
    return copy;
}

GameObject& Scene::instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
    begin_batch();
    GameObject& copy = instantiate(original, parent);
    copy.transform_.set_pose(position, rotation);
    end_batch();
    return copy;
}

void Scene::end_batch() {
    if (--batch_depth_ > 0) return;
    // on_created may build more objects; they join the queue and are created in turn.
    for (std::size_t i = 0; i < pending_created_.size(); ++i) create_component(*pending_created_[i]);
    pending_created_.clear();
}

void Scene::request_created(Component& component) {
    if (batch_depth_ > 0) {
        pending_created_.push_back(&component);
    } else {
        create_component(component);
    }
}

void Scene::create_component(Component& component) {
    // A queued component may have been deactivated (or already created) before the batch ended.
    if (component.created_ || !component.object().active_in_hierarchy()) return;
    component.created_ = true;
    if (component.skips().frame_calls) {
        component.behaviour_slot_ = static_cast<std::uint32_t>(behaviours_.size());
        behaviours_.push_back(&component);
        unstarted_.push_back({&component, time_.frame_count()});
    }
    component.on_created();
    if (component.is_active_and_enabled()) component.on_activated();
}

void Scene::refresh_activation(GameObject& object) {
    const Transform* parent = object.transform_.parent_;
    const bool active = object.active_self_ && (!parent || parent->object().active_in_hierarchy_);
    if (active == object.active_in_hierarchy_) return;
    object.active_in_hierarchy_ = active;
    note_runnable_changed();
    note_moved(object);
    // By index: an activation handler may add components to its own object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (active) {
            if (!component.created_) {
                request_created(component);
            } else if (component.enabled()) {
                component.on_activated();
            }
        } else {
            routines_.stop_owned_by(&component);
            if (component.created_ && component.enabled()) component.on_deactivated();
        }
    }
    for (Transform* child : object.transform_.children_) refresh_activation(child->object());
}

void Scene::on_parent_changed(GameObject& object, bool was_root) {
    const bool is_root = object.transform_.parent_ == nullptr;
    if (was_root && !is_root) {
        roots_.erase(std::find(roots_.begin(), roots_.end(), &object));
    } else if (!was_root && is_root) {
        roots_.push_back(&object);
    }
    refresh_activation(object);
}

void Scene::destroy(GameObject& object, float delay_seconds) {
    SKYRAID_EXPECT(&object.scene() == this, "object belongs to another scene");
    const double at = time_.time() + std::max(0.0, static_cast<double>(delay_seconds));
    if (at >= object.destroy_at_) return;
    object.destroy_at_ = at;
    destroy_requests_.emplace_back(&object, at);
}

void Scene::destroy_due() {
    // The same hair of rounding as the routines allow: 360 frames of 1/60 s are six seconds.
    const double now = time_.time() + 1e-6;
    // Requests are few and mostly recent; a linear pass is cheaper than keeping a heap ordered. The list is
    // swapped out first, since on_destroyed may ask for more destructions (those wait for the next frame).
    requests_scratch_.clear();
    std::swap(requests_scratch_, destroy_requests_);
    for (const auto& [handle, at] : requests_scratch_) {
        GameObject* object = handle.get();
        // Gone already (with a parent, say), or superseded by an earlier request.
        if (!object || object->destroy_at_ != at) continue;
        if (at > now) {
            destroy_requests_.emplace_back(handle, at);
        } else {
            destroy_now(*object);
        }
    }
    compact_behaviours();
}

GameObject** Scene::collect_doomed(GameObject& root, GameObject** out) {
    root.torn_down_ = true;
    *out++ = &root;
    for (Transform* child : root.transform_.children_) out = collect_doomed(child->object(), out);
    return out;
}

void Scene::destroy_now(GameObject& root) {
    // Room for the whole scene at once, grown with it, and read_ahead places on either side for the
    // passes' reads ahead to look at past the ends: those hold the root.
    if (doomed_room_size_ < object_count_ + 2 * read_ahead) {
        doomed_room_size_ = std::max(object_count_ + 2 * read_ahead, 2 * doomed_room_size_);
        doomed_room_.reset(new GameObject*[doomed_room_size_]);
    }
    GameObject** const first = doomed_room_.get() + read_ahead;
    GameObject** const last = collect_doomed(root, first);
    std::fill(first - read_ahead, first, &root);
    std::fill(last, last + read_ahead, &root);
    // Each pass over a level's thousands of objects reads them all again from memory, so passes with
    // nothing to do are left out.
    const std::span<GameObject* const> doomed(first, last);

    // Contacts end while every object involved still exists, so survivors get a valid partner. An ending
    // scene's contact step goes whole with it: once no contact is left there is nothing to end.
    if (!ending_ || physics_.contact_count() > 0) physics_.remove_objects(doomed);
    if (!routines_.empty()) {
        for (GameObject* object : doomed) {
            for (const auto& component : object->components_) routines_.stop_owned_by(component.get());
        }
    }
    // One pass tells each component that may listen (its class overrides an entry point) and takes it out
    // of the frame's lists; the objects go only after it. An ending scene's frame lists go whole with it:
    // nothing steps its frames again.
    for (GameObject** at = first; at != last; ++at) {
        read_soon(&at[read_ahead]->components_);
        for (const auto& component : (*at)->components_) {
            if (component->created_ && component->skips().life_cycle) component->on_destroyed();
            if (!ending_) leave_frame_lists(*component);
        }
    }

    if (root.transform_.parent_) {
        root.transform_.detach_from_parent();
    } else if (&root == template_root_) {
        template_root_ = nullptr;
    } else {
        // From the end: the scene goes last root first, and short-lived roots are the recent ones.
        roots_.erase(std::next(std::find(roots_.rbegin(), roots_.rend(), &root)).base());
    }

    // Children first, so no object is deleted while a child still points at it.
    object_count_ -= doomed.size();
    for (GameObject** at = last; at-- != first;) {
        GameObject* object = *at;
        read_soon(&(*(at - read_ahead))->components_);
        object_slots::release(object->id_);
        object->~GameObject();
        scene_memory::give_back(object, sizeof(GameObject));
    }
}

void Scene::leave_frame_lists(Component& component) {
    if (component.behaviour_slot_ == Component::no_behaviour_slot) return;
    behaviours_[component.behaviour_slot_] = nullptr;
    behaviours_have_holes_ = true;
    note_runnable_changed();
    if (!component.started_) {
        for (Unstarted& entry : unstarted_) {
            if (entry.component == &component) entry.component = nullptr;
        }
    }
}

void Scene::compact_behaviours() {
    if (!behaviours_have_holes_) return;
    close_gaps(behaviours_, &Component::behaviour_slot_);
    behaviours_have_holes_ = false;
}

std::size_t Scene::next_list_index() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Scene::rebuild() {
    reload_requested_ = false;
    // Keep only the roots marked to survive; everything else, templates included, goes.
    std::vector<GameObject*> doomed_roots;
    for (GameObject* root : roots_) {
        if (!root->survives_reload_) doomed_roots.push_back(root);
    }
    for (auto it = doomed_roots.rbegin(); it != doomed_roots.rend(); ++it) destroy_now(**it);
    if (template_root_) destroy_now(*template_root_);
    destroy_requests_.clear();
    compact_behaviours();
    load();
}

GameObject* Scene::find(std::string_view name) const {
    for (GameObject* root : roots_) {
        if (GameObject* found = find_in_subtree(*root, name)) return found;
    }
    return nullptr;
}

Camera* Scene::main_camera() const {
    for (Camera* camera : listed<Camera>()) {
        if (camera->is_main() && camera->is_active_and_enabled()) return camera;
    }
    return nullptr;
}

}  // namespace engine
