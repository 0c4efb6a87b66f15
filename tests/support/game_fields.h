#pragma once

#include <type_traits>
#include <vector>

#include "game/state/game.h"

namespace test_support {

/// A value of the same type that differs from `initial`: flipped for flags, moved by a whole step for
/// numbers, one entry longer and with its first entry changed for lists.
template <class T>
T unlike(const T& initial) {
    if constexpr (std::is_same_v<T, bool>) {
        return !initial;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return initial + 7;
    } else {
        T changed = initial;
        changed.push_back({});
        changed.front() = unlike(changed.front());
        return changed;
    }
}

/// Sets every field of the state record to a value unlike its process-start value.
inline void move_every_field_off_its_default() {
    skyraid::Game::for_each_field(
        [](const char*, auto& value, const auto& initial) { value = unlike(initial); });
}

}  // namespace test_support
