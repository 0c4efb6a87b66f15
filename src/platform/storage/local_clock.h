#pragma once

#include "engine/core/platform_services.h"

namespace platform {

/// Today's date on this machine's local clock (its time zone applied); 1 January 2000 when the clock
/// cannot be read.
engine::LocalDate machine_local_date();

}  // namespace platform
