/*
 * Builds the table that sends FileStorage's file operations to the operating system. Each entry
 * forwards its arguments unchanged and returns the call's own result, leaving errno for the caller
 * to read.
 */
#include "platform/storage/system_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

SystemCalls SystemCalls::posix() {
    // Designated initializers must follow the order in which the struct declares its members.
    return {
        .open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        .read = [](int descriptor, void* buffer,
                   std::size_t size) { return ::read(descriptor, buffer, size); },
        .write = [](int descriptor, const void* buffer,
                    std::size_t size) { return ::write(descriptor, buffer, size); },
        .fstat = [](int descriptor, struct stat* info) { return ::fstat(descriptor, info); },
        .fsync = [](int descriptor) { return ::fsync(descriptor); },
        .close = [](int descriptor) { return ::close(descriptor); },
        .rename = [](const char* from, const char* to) { return std::rename(from, to); },
        .unlink = [](const char* path) { return ::unlink(path); },
    };
}

}  // namespace platform
