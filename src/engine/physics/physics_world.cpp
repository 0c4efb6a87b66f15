#include "engine/physics/physics_world.h"

#include <algorithm>
#include <memory>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr std::uint32_t no_index = UINT32_MAX;
// A sweep that took more volumes than this since its last sort is sorted outright rather than by insertion.
constexpr std::size_t sort_outright_after = 32;

std::uint64_t contact_key(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

// The window scans have tested z already as far as their window does.
bool bounds_overlap_across(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

}  // namespace

// Laid out for the two walks a frame makes over the moved and the meeting volumes: the refresh reads the
// head, the shape and what its axes were worked out from; the contact search reads the head and the shape.
// The bounds live only in the volume's sweep entry, which both walks read anyway.
struct PhysicsWorld::Record {
    Collider* collider = nullptr;
    // The body as last found, to tell two volumes' bodies apart in the contact search once every volume is
    // current; never followed (the handle is, elsewhere).
    const Body* body_identity = nullptr;
    // Place in its sweep while enlisted.
    std::uint32_t sweep_index = no_index;
    SweepKind sweep = body_sweep;
    bool enlisted = false;
    // `body` holds the volume's body as the hierarchy stands.
    bool body_known = false;
    // A body was found: the volume is swept with the bodies. The body lives as long as the volume does,
    // being on its object or above it, until the volume changes hands and looks again.
    bool has_body = false;
    bool dying = false;
    WorldShape shape{Sphere{}};
    BoxPlacing placing;
    Handle<Body> body;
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
        waiting_.push_back(0);
    }
    records_[index] = Record{};
    waiting_[index] = 0;
    records_[index].collider = &collider;
    GameObject& object = collider.object();
    object.has_colliders_ = object.has_collider_;
    object.has_collider_ = true;
    object.collider_record_ = index;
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
    waiting_[record] = 0;
    free_records_.push_back(record);
}

void PhysicsWorld::add_body(Body& body) {
    bodies_.push_back(&body);
    // The volumes below it now belong to it.
    reassign_subtree(body.object());
}

void PhysicsWorld::forget_body(Body& body) { std::erase(bodies_, &body); }

// Out of line, so that the queueing of a single volume (every move of an object with one) saves and
// restores no registers for this loop.
[[gnu::noinline]] void PhysicsWorld::queue_each_volume(GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->engine_kind_ == Component::EngineKind::collider) {
            queue(static_cast<Collider&>(*component).record_);
        }
    }
}

void PhysicsWorld::grow_queue_for(std::uint32_t record) {
    queued_.resize(std::max<std::size_t>(64, 2 * queued_.size()));
    queued_[queued_count_++] = record;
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
    refresh_queued();
    for (Sweep& sweep : sweeps_) {
        if (sweep.unsorted || sweep.has_holes) sort_sweep(sweep);
    }
}

void PhysicsWorld::refresh_queued() {
    // A refresh queues nothing, so the queue is walked as it stands.
    const std::uint32_t* const queued_end = queued_.data() + queued_count_;
    for (const std::uint32_t* queued = queued_.data(); queued != queued_end; ++queued) {
        const std::uint32_t index = *queued;
        if (!waiting_[index]) continue;
        waiting_[index] = 0;
        refresh(index);
    }
    queued_count_ = 0;
}

void PhysicsWorld::refresh(std::uint32_t index) {
    Record& record = records_[index];
    // The test of is_active_and_enabled(), written out so that it is inlined for every volume.
    const Collider& collider = *record.collider;
    if (!collider.enabled_ || !collider.owner_->active_in_hierarchy_) {
        delist(index);
        return;
    }
    Aabb bounds;
    collider.place(record.shape, bounds, record.placing);

    if (!record.body_known) {
        Body* body = nullptr;
        for (const Transform* t = &record.collider->transform(); t && !body; t = t->parent()) {
            body = t->object().get_component<Body>();
        }
        record.body = body;
        record.has_body = body != nullptr;
        record.body_identity = body;
        record.body_known = true;
    }

    // A volume that changed hands, or grew or shrank across the long length, changes sweeps.
    const SweepKind kind = sweep_kind_of(record, bounds);
    if (record.enlisted && record.sweep != kind) delist(index);
    if (!record.enlisted) {
        enlist(index, kind, bounds);
        return;
    }
    Sweep& sweep = sweeps_[record.sweep];
    SweepEntry& entry = sweep.entries[record.sweep_index];
    entry.bounds = bounds;
    sweep.max_length = std::max(sweep.max_length, length_of(entry));
    // Most volumes move less than the gap to their neighbours; the order then holds as it is. Each moved
    // entry checks both sides with its neighbours' latest bounds, so no pair it changed goes unchecked.
    if (!in_sweep_order(sweep, record.sweep_index)) sweep.unsorted = true;
}

PhysicsWorld::SweepKind PhysicsWorld::sweep_kind_of(const Record& record, const Aabb& bounds) {
    if (record.has_body) return body_sweep;
    return bounds.max.z - bounds.min.z > long_volume_length ? long_sweep : short_sweep;
}

void PhysicsWorld::enlist(std::uint32_t index, SweepKind kind, const Aabb& bounds) {
    Record& record = records_[index];
    Sweep& sweep = sweeps_[kind];
    record.enlisted = true;
    record.sweep = kind;
    record.sweep_index = static_cast<std::uint32_t>(sweep.entries.size());
    sweep.entries.push_back({bounds, index});
    sweep.max_length = std::max(sweep.max_length, length_of(sweep.entries.back()));
    sweep.unsorted = true;
    ++sweep.added_since_sort;
}

void PhysicsWorld::delist(std::uint32_t index) {
    Record& record = records_[index];
    if (!record.enlisted) return;
    record.enlisted = false;
    Sweep& sweep = sweeps_[record.sweep];
    sweep.entries[record.sweep_index].record = no_index;
    sweep.has_holes = true;
    record.sweep_index = no_index;
}

// By address: the last entry is told by the array's end, not by its size, which for entries of 28 bytes
// takes a division.
bool PhysicsWorld::in_sweep_order(const Sweep& sweep, std::uint32_t index) {
    const SweepEntry* const entry = sweep.entries.data() + index;
    const float z = entry->bounds.min.z;
    return (index == 0 || entry[-1].bounds.min.z <= z) &&
           (entry + 1 == std::to_address(sweep.entries.end()) || z <= entry[1].bounds.min.z);
}

void PhysicsWorld::sort_sweep(Sweep& sweep) {
    std::vector<SweepEntry>& entries = sweep.entries;
    // Closing the holes or sorting outright moves entries wholesale; their records learn their places after.
    const bool reindex = sweep.has_holes || sweep.added_since_sort > sort_outright_after;
    if (sweep.has_holes) {
        std::erase_if(entries, [](const SweepEntry& e) { return e.record == no_index; });
        sweep.has_holes = false;
        sweep.max_length = 0;
        for (const SweepEntry& e : entries) sweep.max_length = std::max(sweep.max_length, length_of(e));
    }
    if (sweep.added_since_sort > sort_outright_after) {
        // A build adds thousands at once: sort them outright instead of sliding each into place.
        std::sort(entries.begin(), entries.end(),
                  [](const SweepEntry& a, const SweepEntry& b) { return a.bounds.min.z < b.bounds.min.z; });
    } else {
        // Between frames only a few volumes move a little: insertion sort is close to linear here, and an
        // entry already in its place is neither copied nor given its place again.
        for (std::size_t i = 1; i < entries.size(); ++i) {
            if (entries[i - 1].bounds.min.z <= entries[i].bounds.min.z) continue;
            const SweepEntry moving = entries[i];
            std::size_t j = i;
            for (; j > 0 && entries[j - 1].bounds.min.z > moving.bounds.min.z; --j) {
                entries[j] = entries[j - 1];
                records_[entries[j].record].sweep_index = static_cast<std::uint32_t>(j);
            }
            entries[j] = moving;
            records_[moving.record].sweep_index = static_cast<std::uint32_t>(j);
        }
    }
    if (reindex) {
        for (std::uint32_t i = 0; i < entries.size(); ++i) records_[entries[i].record].sweep_index = i;
    }
    sweep.added_since_sort = 0;
    sweep.unsorted = false;
}

// ---- the contact step -------------------------------------------------------------------------------------

void PhysicsWorld::step(float delta_seconds) {
    integrate_bodies(delta_seconds);
    sync();
    find_contacts();

    // Merge the sorted old and new sets: keys only in the old one ended, keys only in the new one began.
    // Ends go first, each kind in key order.
    calls_.clear();
    std::vector<PendingCall>& begins = begins_room_;
    begins.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() || (i < contacts_.size() && contacts_[i] < found_[j])) {
            calls_.push_back({static_cast<std::uint32_t>(contacts_[i] >> 32),
                              static_cast<std::uint32_t>(contacts_[i]), false});
            ++i;
        } else if (i == contacts_.size() || found_[j] < contacts_[i]) {
            begins.push_back(
                {static_cast<std::uint32_t>(found_[j] >> 32), static_cast<std::uint32_t>(found_[j]), true});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    std::swap(contacts_, found_);
    calls_.insert(calls_.end(), begins.begin(), begins.end());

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
    // Nothing below changes the sweeps, so their ends are read once, and entries are walked by address.
    const std::vector<SweepEntry>& bodies = sweeps_[body_sweep].entries;
    const SweepEntry* const bodies_end = bodies.data() + bodies.size();
    const SweepEntry* short_start = sweeps_[short_sweep].entries.data();
    const SweepEntry* long_start = sweeps_[long_sweep].entries.data();
    for (const SweepEntry* body_entry = bodies.data(); body_entry != bodies_end; ++body_entry) {
        // A copy: its bounds are read for every window entry, and found_ grows between the reads.
        const SweepEntry body = *body_entry;
        // The bodies after this one start no nearer; those that start before it ends are all it can meet
        // among them, and the bodies before it have met it already.
        for (const SweepEntry* other = body_entry + 1;
             other != bodies_end && other->bounds.min.z <= body.bounds.max.z; ++other) {
            // Starting no nearer than this body and no further than its far end, the other one overlaps it
            // along z.
            if (bounds_overlap_across(body.bounds, other->bounds) && bodies_touch(body.record, other->record))
                found_.push_back(contact_key(body.record, other->record));
        }
        scan_plain(sweeps_[short_sweep], short_start, body);
        scan_plain(sweeps_[long_sweep], long_start, body);
    }
    std::sort(found_.begin(), found_.end());
}

void PhysicsWorld::scan_plain(const Sweep& sweep, const SweepEntry*& start, const SweepEntry& body) {
    const SweepEntry* const end = sweep.entries.data() + sweep.entries.size();
    const Aabb bounds = body.bounds;
    const float reach_back = bounds.min.z - sweep.max_length;
    // Bodies come in the order of their near z, so each window starts no earlier than the last one did.
    const SweepEntry* first = start;
    while (first != end && first->bounds.min.z < reach_back) ++first;
    start = first;
    for (const SweepEntry* it = first; it != end && it->bounds.min.z <= bounds.max.z; ++it) {
        // Starting no further than the body's far end, the volume overlaps it along z unless it ends first.
        if (bounds.min.z <= it->bounds.max.z && bounds_overlap_across(bounds, it->bounds))
            test_plain(body.record, it->record);
    }
}

// Called for volumes whose bounds overlap. It only answers, and the search keeps the pair: with the room for
// the pair to grow in, this would save and restore more than it tests.
bool PhysicsWorld::bodies_touch(std::uint32_t a, std::uint32_t b) const {
    const Record& first = records_[a];
    const Record& second = records_[b];
    return first.body_identity != second.body_identity && overlaps(first.shape, second.shape);
}

void PhysicsWorld::test_plain(std::uint32_t body_record, std::uint32_t plain) {
    if (!overlaps(records_[body_record].shape, records_[plain].shape)) return;
    found_.push_back(contact_key(body_record, plain));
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
    // The rooms are borrowed for the call; a nested call (from a handler) finds them taken and makes its own.
    std::vector<std::uint32_t> dying;
    dying.swap(dying_room_);
    dying.clear();
    for (GameObject* object : doomed) {
        if (!object->has_collider_) continue;
        for (const auto& component : object->components()) {
            if (component->engine_kind_ != Component::EngineKind::collider) continue;
            const std::uint32_t index = static_cast<Collider&>(*component).record_;
            records_[index].dying = true;
            dying.push_back(index);
        }
    }
    if (dying.empty()) {
        dying_room_.swap(dying);
        return;
    }

    // Only the survivor of each pair hears the end; the dying side is past its callbacks.
    std::vector<PendingCall> ends;
    ends.swap(ends_room_);
    ends.clear();
    std::erase_if(contacts_, [&](std::uint64_t key) {
        const auto low = static_cast<std::uint32_t>(key >> 32);
        const auto high = static_cast<std::uint32_t>(key);
        if (!records_[low].dying && !records_[high].dying) return false;
        ends.push_back({low, high, false});
        return true;
    });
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
    ends_room_.swap(ends);
    dying_room_.swap(dying);
}

// ---- ray casts ------------------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::ray_cast(const glm::vec3& origin, const glm::vec3& direction,
                                             float max_distance, std::uint32_t layers) {
    const float length = glm::length(direction);
    if (length < 1e-12f || !(max_distance >= 0)) return std::nullopt;
    refresh_queued();
    // A sweep that took volumes since its last sort (a level being laid out, with a cast after each obstacle
    // and its gold) is read whole instead of sliding each new volume into place for every cast: the contact
    // step sorts it once. Volumes that only moved keep it nearly sorted, and the sort is cheap then.
    std::array<bool, sweep_kinds> read_whole{};
    for (std::size_t k = 0; k < sweep_kinds; ++k) {
        Sweep& sweep = sweeps_[k];
        if (!sweep.unsorted && !sweep.has_holes) continue;
        read_whole[k] = sweep.added_since_sort > 0;
        if (!read_whole[k]) sort_sweep(sweep);
    }
    const Ray ray{origin, direction / length};

    std::optional<RayHit> best;
    float best_distance = max_distance;
    const auto consider = [&](const SweepEntry& entry) {
        const Record& record = records_[entry.record];
        if (!record.collider->blocks_rays || (record.collider->ray_layers & layers) == 0) return;
        const std::optional<float> near = ray_entry(ray, entry.bounds, best_distance);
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
    // Of a sweep read whole, every entry whose stretch of z meets the ray's is considered. The sorted sweeps
    // are walked together in the order of their near z, as one array would be, so that a near hit in any of
    // them cuts the walk short in all. A sweep walked to its end (or read whole) starts at infinity.
    static_assert(sweep_kinds == 3, "the walk below picks the nearest of three sweeps");
    constexpr float past_the_end = std::numeric_limits<float>::infinity();
    std::array<const SweepEntry*, sweep_kinds> next;
    std::array<const SweepEntry*, sweep_kinds> ends;
    std::array<float, sweep_kinds> next_z;
    for (std::size_t k = 0; k < sweep_kinds; ++k) {
        const std::vector<SweepEntry>& entries = sweeps_[k].entries;
        ends[k] = entries.data() + entries.size();
        if (read_whole[k]) {
            for (const SweepEntry& entry : entries) {
                if (entry.record != no_index && entry.bounds.min.z <= high_z && entry.bounds.max.z >= low_z)
                    consider(entry);
            }
            next[k] = ends[k];
        } else {
            next[k] = std::lower_bound(entries.data(), ends[k], low_z - sweeps_[k].max_length,
                                       [](const SweepEntry& e, float z) { return e.bounds.min.z < z; });
        }
        next_z[k] = next[k] != ends[k] ? next[k]->bounds.min.z : past_the_end;
    }
    for (;;) {
        const std::size_t from =
            next_z[0] <= next_z[1] ? (next_z[0] <= next_z[2] ? 0 : 2) : (next_z[1] <= next_z[2] ? 1 : 2);
        const float z = next_z[from];
        if (z == past_the_end || !(z <= high_z)) break;
        const SweepEntry& entry = *next[from]++;
        next_z[from] = next[from] != ends[from] ? next[from]->bounds.min.z : past_the_end;
        // Going forward, volumes further on start beyond the best hit so far: nothing later can be nearer.
        if (ray.direction.z > 0 && best && (z - ray.origin.z) / ray.direction.z > best_distance) break;
        if (entry.bounds.max.z >= low_z) consider(entry);
    }
    return best;
}

}  // namespace engine
