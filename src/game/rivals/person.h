#pragma once

#include <memory>
#include <string>

namespace skyraid {

/// One contestant of the kill ranking: the player ("you") or a named rival. The ranking lists own the
/// records together (shared pointers), so a kill credited through one list shows in the other.
struct person {
    /// Stores the count and the name unchanged.
    person(int quantity_2, std::string name_2);

    /// Kills credited in the current level, from 0.
    int quantity = 0;
    /// The name the ranking shows, UTF-8.
    std::string name;
};

/// Orders ranking entries by kill count, ascending; an absent (null) entry comes before any present one.
struct ComparePersonByAge {
    /// -1 when `x` has fewer kills than `y` (or only `x` is absent), +1 when more (or only `y` is absent), 0
    /// when the counts are equal or both are absent.
    static int Compare(const person* x, const person* y);

    /// True when `x` comes strictly before `y`, for the standard sorts.
    bool operator()(const std::shared_ptr<person>& x, const std::shared_ptr<person>& y) const {
        return Compare(x.get(), y.get()) < 0;
    }
};

}  // namespace skyraid
