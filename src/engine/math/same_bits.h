#pragma once

#include <cstring>
#include <type_traits>

namespace engine {

/// True when `a` and `b` hold the same bytes: for floating-point values, the same numbers down to the sign of
/// a zero and the payload of a NaN. A result kept beside what it was worked out from is read back only when
/// its inputs are the same in this sense, so it is exactly the one working it out again would give.
template <class T>
bool same_bits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>, "compared byte for byte");
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine
