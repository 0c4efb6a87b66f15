/*
 * Turns the system time into a local calendar date, shifting tm's years since 1900 and months from
 * zero.
 */
#include "platform/storage/local_clock.h"

#include <ctime>

namespace platform {

engine::LocalDate machine_local_date() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !::localtime_r(&now, &local)) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace platform
