#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr std::uint32_t no_index = UINT32_MAX;

std::uint64_t contact_key(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

// Along z first: the volumes a window scan meets all start before the body's far end, and most of them end
// before its near end.
bool bounds_overlap(const Aabb& a, const Aabb& b) {
    return b.min.z <= a.max.z && a.min.z <= b.max.z && a.min.x <= b.max.x && b.min.x <= a.max.x &&
           a.min.y <= b.max.y && b.min.y <= a.max.y;
}

}  // namespace

struct PhysicsWorld::Record {
    Collider* collider = nullptr;
    Handle<Body> body;
    WorldShape shape{Sphere{}};
    Aabb bounds{};
    // Place in sweep_ while enlisted as a short volume.
    std::uint32_t sweep_index = no_index;
    bool enlisted = false;
    bool queued = false;
    // `body` holds the volume's body as the hierarchy stands.
    bool body_known = false;
    bool is_long = false;
    bool dying = false;
};

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

std::size_t PhysicsWorld::active_volume_count() const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [](const Record& r) { return r.enlisted; }));
}

Body* PhysicsWorld::body_of(std::uint32_t record) const {
    return record < records_.size() ? records_[record].body.get() : nullptr;
}

// ---- registration -------------------------------------------------------------------------------------

std::uint32_t PhysicsWorld::add_collider(Collider& collider) {
    std::uint32_t index;
    if (!free_records_.empty()) {
        index = free_records_.back();
        free_records_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    records_[index] = Record{};
    records_[index].collider = &collider;
    collider.object().has_collider_ = true;
    queue(index);
    return index;
}

void PhysicsWorld::forget_collider(std::uint32_t record) {
    if (record >= records_.size() || !records_[record].collider) return;
    delist(record);
    // Normally remove_objects has ended every contact already; drop any left without a call.
    std::erase_if(contacts_, [record](std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> 32) == record || static_cast<std::uint32_t>(key) == record;
    });
    records_[record] = Record{};
    free_records_.push_back(record);
}

void PhysicsWorld::add_body(Body& body) {
    bodies_.push_back(&body);
    // The volumes below it now belong to it.
    reassign_subtree(body.object());
}

void PhysicsWorld::forget_body(Body& body) {
    std::erase(bodies_, &body);
    body_list_stale_ = true;
}

void PhysicsWorld::note_moved(GameObject& object) {
    if (!object.has_collider_) return;
    for (const auto& component : object.components()) {
        if (component->engine_kind_ == Component::EngineKind::collider) {
            queue(static_cast<Collider&>(*component).record_);
        }
    }
}

void PhysicsWorld::queue(std::uint32_t index) {
    Record& record = records_[index];
    if (record.queued) return;
    record.queued = true;
    queued_.push_back(index);
}

void PhysicsWorld::reassign_subtree(GameObject& object) {
    if (object.has_collider_) {
        for (const auto& component : object.components()) {
            if (component->engine_kind_ != Component::EngineKind::collider) continue;
            const std::uint32_t index = static_cast<Collider&>(*component).record_;
            records_[index].body_known = false;
            queue(index);
        }
    }
    for (Transform* child : object.transform().children()) reassign_subtree(child->object());
}

// ---- keeping volumes current ------------------------------------------------------------------------------

void PhysicsWorld::sync() {
    for (const std::uint32_t index : queued_) {
        Record& record = records_[index];
        if (!record.queued) continue;
        record.queued = false;
        refresh(index);
    }
    queued_.clear();
    if (sweep_unsorted_ || sweep_has_holes_) sort_sweep();
    if (body_list_stale_) {
        body_records_.clear();
        for (std::uint32_t i = 0; i < records_.size(); ++i) {
            if (records_[i].enlisted && records_[i].body) body_records_.push_back(i);
        }
        body_list_stale_ = false;
    }
}

void PhysicsWorld::refresh(std::uint32_t index) {
    Record& record = records_[index];
    if (!record.collider->is_active_and_enabled()) {
        delist(index);
        return;
    }
    record.shape = record.collider->world_shape();
    record.bounds = bounds_of(record.shape);

    if (!record.body_known) {
        Body* body = nullptr;
        for (const Transform* t = &record.collider->transform(); t && !body; t = t->parent()) {
            body = t->object().get_component<Body>();
        }
        if (record.body.get() != body) body_list_stale_ = true;
        record.body = body;
        record.body_known = true;
    }

    const bool is_long = record.bounds.max.z - record.bounds.min.z > long_volume_length;
    if (record.enlisted && record.is_long != is_long) delist(index);
    if (!record.enlisted) {
        enlist(index);
        return;
    }
    if (!record.is_long) {
        SweepEntry& entry = sweep_[record.sweep_index];
        entry.bounds = record.bounds;
        max_short_length_ = std::max(max_short_length_, length_of(entry));
        // Most volumes move less than the gap to their neighbours; the order then holds as it is. Each moved
        // entry checks both sides with its neighbours' latest bounds, so no pair it changed goes unchecked.
        if (!in_sweep_order(record.sweep_index)) sweep_unsorted_ = true;
    }
}

void PhysicsWorld::enlist(std::uint32_t index) {
    Record& record = records_[index];
    record.enlisted = true;
    record.is_long = record.bounds.max.z - record.bounds.min.z > long_volume_length;
    body_list_stale_ = true;
    if (record.is_long) {
        long_records_.push_back(index);
        return;
    }
    record.sweep_index = static_cast<std::uint32_t>(sweep_.size());
    sweep_.push_back({record.bounds, index});
    max_short_length_ = std::max(max_short_length_, record.bounds.max.z - record.bounds.min.z);
    sweep_unsorted_ = true;
    ++added_since_sort_;
}

void PhysicsWorld::delist(std::uint32_t index) {
    Record& record = records_[index];
    if (!record.enlisted) return;
    record.enlisted = false;
    body_list_stale_ = true;
    if (record.is_long) {
        std::erase(long_records_, index);
    } else {
        sweep_[record.sweep_index].record = no_index;
        sweep_has_holes_ = true;
    }
    record.sweep_index = no_index;
}

bool PhysicsWorld::in_sweep_order(std::uint32_t index) const {
    const float z = sweep_[index].bounds.min.z;
    return (index == 0 || sweep_[index - 1].bounds.min.z <= z) &&
           (index + 1 == sweep_.size() || z <= sweep_[index + 1].bounds.min.z);
}

void PhysicsWorld::sort_sweep() {
    // Closing the holes or sorting outright moves entries wholesale; their records learn their places after.
    const bool reindex = sweep_has_holes_ || added_since_sort_ > 32;
    if (sweep_has_holes_) {
        std::erase_if(sweep_, [](const SweepEntry& e) { return e.record == no_index; });
        sweep_has_holes_ = false;
        max_short_length_ = 0;
        for (const SweepEntry& e : sweep_) max_short_length_ = std::max(max_short_length_, length_of(e));
    }
    if (added_since_sort_ > 32) {
        // A build adds thousands at once: sort them outright instead of sliding each into place.
        std::sort(sweep_.begin(), sweep_.end(),
                  [](const SweepEntry& a, const SweepEntry& b) { return a.bounds.min.z < b.bounds.min.z; });
    } else {
        // Between frames only a few volumes move a little: insertion sort is close to linear here, and an
        // entry already in its place is neither copied nor given its place again.
        for (std::size_t i = 1; i < sweep_.size(); ++i) {
            if (sweep_[i - 1].bounds.min.z <= sweep_[i].bounds.min.z) continue;
            const SweepEntry moving = sweep_[i];
            std::size_t j = i;
            for (; j > 0 && sweep_[j - 1].bounds.min.z > moving.bounds.min.z; --j) {
                sweep_[j] = sweep_[j - 1];
                records_[sweep_[j].record].sweep_index = static_cast<std::uint32_t>(j);
            }
            sweep_[j] = moving;
            records_[moving.record].sweep_index = static_cast<std::uint32_t>(j);
        }
    }
    if (reindex) {
        for (std::uint32_t i = 0; i < sweep_.size(); ++i) records_[sweep_[i].record].sweep_index = i;
    }
    added_since_sort_ = 0;
    sweep_unsorted_ = false;
}

// ---- the contact step -------------------------------------------------------------------------------------

void PhysicsWorld::step(float delta_seconds) {
    integrate_bodies(delta_seconds);
    sync();
    find_contacts();

    // Merge the sorted old and new sets: keys only in the old one ended, keys only in the new one began.
    calls_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() || (i < contacts_.size() && contacts_[i] < found_[j])) {
            calls_.push_back({static_cast<std::uint32_t>(contacts_[i] >> 32),
                              static_cast<std::uint32_t>(contacts_[i]), false});
            ++i;
        } else if (i == contacts_.size() || found_[j] < contacts_[i]) {
            calls_.push_back(
                {static_cast<std::uint32_t>(found_[j] >> 32), static_cast<std::uint32_t>(found_[j]), true});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    std::swap(contacts_, found_);
    std::stable_partition(calls_.begin(), calls_.end(), [](const PendingCall& c) { return !c.begin; });

    // Callbacks may move, add or deactivate volumes; they are picked up at the next refresh. Records are
    // addressed by index, since adding volumes can move the array.
    for (const PendingCall& call : calls_) {
        if (call.begin) {
            GameObject& a = records_[call.a].collider->object();
            GameObject& b = records_[call.b].collider->object();
            if (a.is_being_destroyed() || b.is_being_destroyed()) {
                std::erase(contacts_, contact_key(call.a, call.b));
                continue;
            }
            ++contacts_begun_;
        }
        deliver(call.a, call.b, call.begin);
    }
}

void PhysicsWorld::integrate_bodies(float dt) {
    for (Body* body : bodies_) {
        if (!body->dynamic || !body->object().active_in_hierarchy()) continue;
        const glm::vec3 acceleration = (body->use_gravity ? gravity : glm::vec3(0.0f)) +
                                       body->pending_force_ / std::max(body->mass, 1e-6f);
        body->pending_force_ = glm::vec3(0.0f);
        body->velocity += acceleration * dt;
        if (dt > 0) body->transform().set_position(body->transform().position() + body->velocity * dt);
    }
}

void PhysicsWorld::find_contacts() {
    found_.clear();
    for (std::uint32_t body_record : body_records_) {
        // A copy: finding a contact grows found_, after which a reference into records_ would be read again.
        const Aabb bounds = records_[body_record].bounds;
        const auto first = std::lower_bound(sweep_.begin(), sweep_.end(), bounds.min.z - max_short_length_,
                                            [](const SweepEntry& e, float z) { return e.bounds.min.z < z; });
        for (auto it = first; it != sweep_.end() && it->bounds.min.z <= bounds.max.z; ++it) {
            if (bounds_overlap(bounds, it->bounds)) test_pair(body_record, it->record);
        }
        for (std::uint32_t other : long_records_) {
            if (bounds_overlap(bounds, records_[other].bounds)) test_pair(body_record, other);
        }
    }
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
}

// Called for volumes whose bounds overlap.
void PhysicsWorld::test_pair(std::uint32_t body_record, std::uint32_t other) {
    if (other == body_record) return;
    const Record& a = records_[body_record];
    const Record& b = records_[other];
    if (b.body) {
        // Both sides are bodies: the pair is found from each; keep only the scan from the lower record.
        // That test is the cheaper, so it goes first.
        if (other < body_record) return;
        if (b.body.get() == a.body.get()) return;
    }
    if (!overlaps(a.shape, b.shape)) return;
    found_.push_back(contact_key(body_record, other));
}

void PhysicsWorld::deliver(std::uint32_t a, std::uint32_t b, bool begin) {
    Collider& collider_a = *records_[a].collider;
    Collider& collider_b = *records_[b].collider;
    GameObject* body_a = records_[a].body ? &records_[a].body->object() : nullptr;
    GameObject* body_b = records_[b].body ? &records_[b].body->object() : nullptr;
    deliver_side(collider_a.object(), collider_b, begin);
    if (body_a && body_a != &collider_a.object()) deliver_side(*body_a, collider_b, begin);
    deliver_side(collider_b.object(), collider_a, begin);
    if (body_b && body_b != &collider_b.object()) deliver_side(*body_b, collider_a, begin);
}

void PhysicsWorld::deliver_side(GameObject& object, Collider& other, bool begin) {
    // By index: a handler may add components to its own object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (!component.is_active_and_enabled()) continue;
        if (begin) {
            component.on_contact_begin(other);
        } else {
            component.on_contact_end(other);
        }
    }
}

void PhysicsWorld::remove_objects(std::span<GameObject* const> doomed) {
    std::vector<std::uint32_t> dying;
    for (GameObject* object : doomed) {
        if (!object->has_collider_) continue;
        for (const auto& component : object->components()) {
            if (component->engine_kind_ != Component::EngineKind::collider) continue;
            const std::uint32_t index = static_cast<Collider&>(*component).record_;
            records_[index].dying = true;
            dying.push_back(index);
        }
    }
    if (dying.empty()) return;

    calls_.clear();
    std::erase_if(contacts_, [&](std::uint64_t key) {
        const auto low = static_cast<std::uint32_t>(key >> 32);
        const auto high = static_cast<std::uint32_t>(key);
        if (!records_[low].dying && !records_[high].dying) return false;
        calls_.push_back({low, high, false});
        return true;
    });
    // Only the survivor of each pair hears the end; the dying side is past its callbacks.
    const std::vector<PendingCall> ends = calls_;
    for (const PendingCall& end : ends) {
        const std::uint32_t survivor = records_[end.a].dying ? end.b : end.a;
        const std::uint32_t gone = survivor == end.a ? end.b : end.a;
        if (records_[survivor].dying) continue;
        Collider& other = *records_[gone].collider;
        GameObject& object = records_[survivor].collider->object();
        deliver_side(object, other, false);
        GameObject* body = records_[survivor].body ? &records_[survivor].body->object() : nullptr;
        if (body && body != &object) deliver_side(*body, other, false);
    }
    for (std::uint32_t index : dying) delist(index);
}

// ---- ray casts ------------------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::ray_cast(const glm::vec3& origin, const glm::vec3& direction,
                                             float max_distance, std::uint32_t layers) {
    const float length = glm::length(direction);
    if (length < 1e-12f || !(max_distance >= 0)) return std::nullopt;
    sync();
    const Ray ray{origin, direction / length};

    std::optional<RayHit> best;
    float best_distance = max_distance;
    const auto consider = [&](std::uint32_t index) {
        const Record& record = records_[index];
        if (!record.collider->blocks_rays || (record.collider->ray_layers & layers) == 0) return;
        const std::optional<float> near = ray_entry(ray, record.bounds, best_distance);
        if (!near) return;
        const std::optional<float> hit = ray_entry(ray, record.shape, best_distance);
        if (!hit || (best && *hit >= best_distance)) return;
        best_distance = *hit;
        best = RayHit{record.collider, ray.origin + ray.direction * *hit, *hit};
    };

    // The stretch of z the ray can cover; an unlimited ray along +z or -z covers everything on that side.
    const float end_z = ray.origin.z + ray.direction.z * max_distance;
    const float low_z = std::isfinite(end_z)
                            ? std::min(ray.origin.z, end_z)
                            : (ray.direction.z < 0 ? -std::numeric_limits<float>::infinity() : ray.origin.z);
    const float high_z = std::isfinite(end_z)
                             ? std::max(ray.origin.z, end_z)
                             : (ray.direction.z > 0 ? std::numeric_limits<float>::infinity() : ray.origin.z);
    const auto first = std::lower_bound(sweep_.begin(), sweep_.end(), low_z - max_short_length_,
                                        [](const SweepEntry& e, float z) { return e.bounds.min.z < z; });
    for (auto it = first; it != sweep_.end() && it->bounds.min.z <= high_z; ++it) {
        // Going forward, volumes further on start beyond the best hit so far: nothing later can be nearer.
        if (ray.direction.z > 0 && best &&
            (it->bounds.min.z - ray.origin.z) / ray.direction.z > best_distance)
            break;
        if (it->bounds.max.z >= low_z) consider(it->record);
    }
    for (std::uint32_t index : long_records_) consider(index);
    return best;
}

}  // namespace engine
