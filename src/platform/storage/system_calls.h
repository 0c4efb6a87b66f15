#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace platform {

/// The POSIX calls FileStorage reads and writes files with, as a table: the process's own by default;
/// tests put in calls that fail, or that stop the process at a chosen step of a write.
struct SystemCalls {
    /// open(2): a descriptor, or -1 with errno.
    std::function<int(const char* path, int flags, mode_t mode)> open;
    /// read(2): bytes read, 0 at the end, or -1 with errno.
    std::function<ssize_t(int descriptor, void* buffer, std::size_t size)> read;
    /// write(2): bytes written (maybe fewer than asked), or -1 with errno.
    std::function<ssize_t(int descriptor, const void* buffer, std::size_t size)> write;
    /// fstat(2): 0, or -1 with errno.
    std::function<int(int descriptor, struct stat* info)> fstat;
    /// fsync(2): 0 once the file's data is on the disk, or -1 with errno.
    std::function<int(int descriptor)> fsync;
    /// close(2): 0, or -1 with errno.
    std::function<int(int descriptor)> close;
    /// rename(2): 0, or -1 with errno.
    std::function<int(const char* from, const char* to)> rename;
    /// unlink(2): 0, or -1 with errno.
    std::function<int(const char* path)> unlink;

    /// The process's own calls.
    static SystemCalls posix();
};

}  // namespace platform
