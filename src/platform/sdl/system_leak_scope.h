#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define SKYRAID_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYRAID_LEAK_CHECKED 1
#endif
#endif

#ifdef SKYRAID_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace sdl {

/// While one lives, the leak checker of sanitized builds ignores what this thread allocates. The SDL
/// platform opens one around calls into system libraries that keep memory for the life of the process:
/// D-Bus's connection caches, and Mesa's driver caches that stay behind when SDL unloads the driver with
/// the last GL window. Nothing the game allocates should happen inside one. Does nothing in other builds.
class SystemLeakScope {
public:
#ifdef SKYRAID_LEAK_CHECKED
    SystemLeakScope() { __lsan_disable(); }
    ~SystemLeakScope() { __lsan_enable(); }
#else
    // User-provided, so a scope kept only for its lifetime does not read as an unused variable.
    SystemLeakScope() {}
#endif
    SystemLeakScope(const SystemLeakScope&) = delete;
    SystemLeakScope& operator=(const SystemLeakScope&) = delete;
};

}  // namespace sdl
