#pragma once

#include "engine/core/local_date.h"

namespace platform {

/// Today's date in the machine's local time zone; 1 January 2000 when the system cannot tell.
engine::LocalDate machine_local_date();

}  // namespace platform
