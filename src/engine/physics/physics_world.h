#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/shapes.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

namespace engine {

/// Every ray layer at once: the mask of a ray that meets all volumes (see Collider::ray_layers).
inline constexpr std::uint32_t all_ray_layers = 0xFFFFFFFFu;

class Body;
class Collider;
class GameObject;
class Scene;

/// The first volume a ray meets.
struct RayHit {
    Collider* collider;
    /// World position where the ray enters the volume.
    glm::vec3 point;
    /// Distance from the ray's origin to `point`, world units.
    float distance;
};

/// Trigger volumes, their contacts and ray casts.
///
/// Who collides: every volume belongs to the Body on its own object or, failing that, the nearest Body among
/// its parents (the fighter's root, a rival's root, a missile); a volume with no Body above it is a plain
/// volume (the level's ground, obstacles, targets). A contact needs a body on at least one side; two plain
/// volumes, or two volumes of the same body, never make one.
///
/// Who hears about it: when a contact between volumes A and B begins or ends, the components of A's object
/// and, if A belongs to a body on another object, the components of that body's object get the call with B
/// as `other`; likewise for B's side with A. Only active objects' enabled components are called.
///
/// When: contacts are found from the transforms as they stand after the frame's steps and routines; ends are
/// delivered before begins. A volume that is deactivated ends its contacts at the next contact step (only the
/// side still active hears it). A volume that is destroyed ends its contacts at the destruction itself, while
/// both objects still exist; the surviving side hears it. An object whose destruction is due gets no new
/// contacts, so a missile or a target that is already going cannot score twice in one frame.
///
/// How: volume bounds are kept in three arrays sorted by their near z (a level is a long strip along z): the
/// body volumes, the short plain volumes and the long plain ones (the ground's strips), so that a few long
/// strips do not widen the window every body scans among the many short volumes. Only volumes that moved
/// are refreshed (their transforms queue them as they go stale, see Transform), and each array is re-sorted
/// by insertion (it stays nearly sorted). Each body volume scans, in each plain array, the window that can
/// reach it, and in the body array only the bodies after it that start before it ends, so each pair of
/// bodies is found once; whole bounds are tested there before the volumes themselves.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Plain volumes longer than this along z (world units) are swept apart from the shorter ones.
    static constexpr float long_volume_length = 32.0f;

    /// Pull on dynamic bodies, world units per second².
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    /// The first active volume (plain or of a body) whose shape the ray enters within max_distance.
    /// Volumes with blocks_rays off, or on none of the `layers` bits, are passed through; a ray starting
    /// inside a volume does not hit it. Sees every move made so far in the frame.
    std::optional<RayHit> ray_cast(const glm::vec3& origin, const glm::vec3& direction,
                                   float max_distance = std::numeric_limits<float>::infinity(),
                                   std::uint32_t layers = all_ray_layers);
    /// Number of contacts currently going on.
    std::size_t contact_count() const { return contacts_.size(); }
    /// Number of contacts that have begun since the world was made.
    std::size_t contacts_begun() const { return contacts_begun_; }
    /// Number of volumes taking part (active and enabled).
    std::size_t active_volume_count() const;

private:
    friend class Body;
    friend class Collider;
    friend class Scene;
    friend class Transform;

    struct Record;
    // A volume's bounds kept beside its record's index, so the window scans test whole boxes in one
    // contiguous array and reach for a record only when the boxes meet.
    struct SweepEntry {
        Aabb bounds;
        std::uint32_t record;
    };
    // The arrays a volume can be swept in (see the class comment).
    enum SweepKind : std::uint8_t { body_sweep, short_sweep, long_sweep, sweep_kinds };
    struct Sweep {
        // Sorted by bounds.min.z once sort_sweep has run; entries of delisted volumes have no record.
        std::vector<SweepEntry> entries;
        // The longest entry along z, world units: how far before a body a window must start.
        float max_length = 0.0f;
        bool unsorted = false;
        bool has_holes = false;
        std::size_t added_since_sort = 0;
    };
    struct PendingCall {
        std::uint32_t a;
        std::uint32_t b;
        bool begin;
    };

    // Scene side: the volumes on this object (not its children) moved, changed or were switched on or off.
    // Inline, as every move of an object with a volume makes it: most objects hold one volume at most,
    // which they name themselves; only the few with more have their components looked through.
    void note_moved(GameObject& object) {
        if (!object.has_collider_) return;
        if (object.has_colliders_) {
            queue_each_volume(object);
            return;
        }
        queue(object.collider_record_);
    }
    void queue_each_volume(GameObject& object);
    void step(float delta_seconds);
    void remove_objects(std::span<GameObject* const> doomed);

    // Component side.
    std::uint32_t add_collider(Collider& collider);
    void forget_collider(std::uint32_t record);
    void add_body(Body& body);
    void forget_body(Body& body);

    Body* body_of(std::uint32_t record) const;

    void integrate_bodies(float delta_seconds);
    // Refreshes the queued volumes and puts the sweeps back in order.
    void sync();
    // Refreshes the queued volumes only.
    void refresh_queued();
    void queue(std::uint32_t record) {
        if (waiting_[record]) return;
        waiting_[record] = 1;
        if (queued_count_ == queued_.size()) {
            grow_queue_for(record);
            return;
        }
        queued_[queued_count_++] = record;
    }
    // Makes more room in the queue and queues the record there.
    void grow_queue_for(std::uint32_t record);
    // The volumes on the object and below it look for their body again: one joined the subtree, or the
    // subtree changed parent. Otherwise a volume keeps the body it found first.
    void reassign_subtree(GameObject& object);
    void refresh(std::uint32_t record);
    // The sweep for a volume with these world bounds.
    static SweepKind sweep_kind_of(const Record& record, const Aabb& bounds);
    void enlist(std::uint32_t record, SweepKind kind, const Aabb& bounds);
    void delist(std::uint32_t record);
    static bool in_sweep_order(const Sweep& sweep, std::uint32_t sweep_index);
    void sort_sweep(Sweep& sweep);
    void find_contacts();
    // Tests the body volume against the window of a plain sweep that can reach it; `start` is where the
    // previous body's window began, and moves on from there.
    void scan_plain(const Sweep& sweep, const SweepEntry*& start, const SweepEntry& body);
    // True when two body volumes of different bodies meet.
    bool bodies_touch(std::uint32_t a, std::uint32_t b) const;
    void test_plain(std::uint32_t body_record, std::uint32_t plain);
    static float length_of(const SweepEntry& entry) { return entry.bounds.max.z - entry.bounds.min.z; }
    void deliver(std::uint32_t a, std::uint32_t b, bool begin);
    void deliver_side(GameObject& object, Collider& other, bool begin);

    std::vector<Record> records_;
    std::vector<std::uint32_t> free_records_;
    std::array<Sweep, sweep_kinds> sweeps_;
    std::vector<Body*> bodies_;
    // Records waiting for a refresh, the first queued_count_ of the room; an entry whose record was freed (or
    // freed and queued again) is skipped. The room only grows, out of the way of queue(), which a move of
    // every object with a volume calls: a push_back there would save and restore registers for its growth
    // on every call.
    std::vector<std::uint32_t> queued_;
    std::size_t queued_count_ = 0;
    // 1 for a record waiting in the queue, by record: beside the records rather than in them, so that the
    // queueing is inline where the moves are.
    std::vector<std::uint8_t> waiting_;
    // Contact keys (lower record << 32 | higher record), sorted: the last step's and the one being found.
    std::vector<std::uint64_t> contacts_;
    std::vector<std::uint64_t> found_;
    std::vector<PendingCall> calls_;
    // Room kept from one step to the next, so that delivering contacts allocates nothing.
    std::vector<PendingCall> begins_room_;
    std::vector<PendingCall> ends_room_;
    std::vector<std::uint32_t> dying_room_;
    std::size_t contacts_begun_ = 0;
};

}  // namespace engine
