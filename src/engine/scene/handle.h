#pragma once

#include <type_traits>

#include "engine/core/contract.h"
#include "engine/scene/object_id.h"

namespace engine {

class GameObject;

/// A weak reference to a scene object or to a component on one. It reads as empty once the object is
/// destroyed, by a destroy request or by a scene reload, so a stale reference can be tested, never followed.
/// Components live exactly as long as their object, so the object's id guards both.
template <class T>
class Handle {
public:
    Handle() = default;
    /// Refers to `target` (nullptr gives an empty handle).
    Handle(T* target) : target_(target) {
        if (target) id_ = id_of(*target);
    }

    /// The target while it lives, otherwise nullptr: the accessor for code to which "absent" is fine.
    T* get() const { return object_slots::is_live(id_) ? target_ : nullptr; }
    /// The target, which must live (test the handle or use get() when it may be gone).
    T* operator->() const { return &**this; }
    /// The target, which must live (test the handle or use get() when it may be gone).
    T& operator*() const {
        T* target = get();
        SKYRAID_EXPECT(target != nullptr,
                       "followed an empty handle (never set, or its object was destroyed)");
        return *target;
    }
    explicit operator bool() const { return get() != nullptr; }
    /// The id of the object the handle was made from (the object itself, or the component's object).
    ObjectId id() const { return id_; }
    /// Forgets the target.
    void reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

private:
    static ObjectId id_of(const T& target) {
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return target.id();
        } else {
            return target.object().id();
        }
    }

    T* target_ = nullptr;
    ObjectId id_{};
};

}  // namespace engine
