#pragma once

namespace engine {

/// Reports a broken precondition of the engine (file:line, the condition and the message on standard
/// error) and aborts. Only SKYRAID_EXPECT calls it.
[[noreturn]] void contract_failed(const char* file, int line, const char* condition, const char* message);

}  // namespace engine

/// Checks a precondition of the engine's public surface in debug builds: a caller that breaks it has a bug,
/// so the program stops at the call with file:line and `message` instead of running on into undefined
/// behaviour. Compiled out under NDEBUG, where `condition` is not evaluated.
#ifdef NDEBUG
#define SKYRAID_EXPECT(condition, message) static_cast<void>(sizeof(!(condition)))
#else
#define SKYRAID_EXPECT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::contract_failed(__FILE__, __LINE__, #condition, message))
#endif
