/*
 * Turns the system clock into a calendar date; a failed clock read or conversion gives a
 * default-constructed LocalDate.
 */
#include "platform/headless/local_clock.h"

#include <time.h>

namespace platform {

engine::LocalDate machine_local_date() {
    const time_t now = ::time(nullptr);
    struct tm local {};
    if (now == static_cast<time_t>(-1) || !::localtime_r(&now, &local)) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace platform
