#include "engine/scene/game_object.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/core/contract.h"
#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string&& name, ObjectId id)
    : scene_(scene), name_(std::move(name)), id_(id) {}

GameObject::GameObject(Scene& scene, const std::string& name, ObjectId id)
    : scene_(scene), name_(name), id_(id) {}

const std::string& GameObject::kept_tag(std::string_view tag) {
    // Kept for the process's life, where the leak checker finds them: objects of any scene point into it.
    // A deque never moves what it holds. Tags are set while building, rarely, and scenes may be built on
    // more than one thread (tests), hence the lock.
    static std::deque<std::string>& tags = *new std::deque<std::string>;
    static std::mutex& lock = *new std::mutex;
    if (tag.empty()) return no_tag_;
    const std::scoped_lock hold(lock);
    const auto found = std::find(tags.begin(), tags.end(), tag);
    return found != tags.end() ? *found : tags.emplace_back(tag);
}

void GameObject::set_active(bool active) {
    if (active == active_self_) return;
    active_self_ = active;
    scene_.refresh_activation(*this);
}

void GameObject::attach(std::unique_ptr<Component>&& component) {
    SKYRAID_EXPECT(!torn_down_, "added a component to an object that is being destroyed");
    if (components_.size() == components_.capacity()) return attach_after_growing(std::move(component));
    Component& ref = *component;
    ref.owner_ = this;
    components_.push_back(std::move(component));
    ref.on_attached();
    if (!active_in_hierarchy_) return;
    // A class with no entry points has nothing to wait for: it counts as created at once, and nothing reads
    // its creation frame.
    if (ref.skips().life_cycle) {
        scene_.request_created(ref);
    } else {
        ref.created_ = true;
    }
}

[[gnu::noinline]] void GameObject::attach_after_growing(std::unique_ptr<Component>&& component) {
    // Room for two from the start: scene memory rounds the room for one up to 16 bytes anyway, and many
    // objects get a second component (a UI part's rectangle and its image or text).
    components_.reserve(std::max<std::size_t>(2, 2 * components_.size()));
    attach(std::move(component));
}

void GameObject::survive_reload() {
    if (transform_.parent()) transform_.set_parent(nullptr);
    survives_reload_ = true;
}

bool GameObject::is_being_destroyed() const { return destroy_at_ <= scene_.time().time(); }

}  // namespace engine
