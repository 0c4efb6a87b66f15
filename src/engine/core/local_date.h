#pragma once

namespace engine {

/// A calendar date as the device's local clock gives it.
struct LocalDate {
    /// Four digits, e.g. 2025.
    int year = 2000;
    /// 1..12
    int month = 1;
    /// 1..31
    int day = 1;

    friend bool operator==(const LocalDate&, const LocalDate&) = default;
};

}  // namespace engine
