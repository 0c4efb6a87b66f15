#include "engine/core/contract.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void contract_failed(const char* file, int line, const char* condition, const char* message) {
    // Straight to standard error, not through the log sink: the program ends here, and an installed sink
    // might buffer the line or belong to a test capture that never gets to print it.
    std::fprintf(stderr, "%s:%d: contract broken: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
