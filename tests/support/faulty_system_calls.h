#pragma once

#include <fcntl.h>

#include <cerrno>
#include <cstddef>
#include <functional>
#include <set>

#include "platform/storage/system_calls.h"

namespace test_support {

/// The system calls a file storage makes, told apart the way a test wants to fail them.
enum class Call {
    open_file,
    create_file,
    open_folder,
    read,
    write,
    fstat,
    fsync_file,
    fsync_folder,
    close,
    rename
};

/// The process's own system calls, with the chosen call failing with `error_number` while `failures_left`
/// is above 0 (each failure counts one down; -1 fails for ever), writes cut to `most_bytes_per_write`
/// bytes when it is above 0, and `after_call` told of every call once it returned.
class FaultySystemCalls {
public:
    Call failing = Call::open_file;
    int error_number = 0;
    int failures_left = 0;
    std::size_t most_bytes_per_write = 0;
    std::function<void(Call)> after_call;

    /// The table that routes every call through this object, which must outlive it.
    platform::SystemCalls table() {
        const platform::SystemCalls real = platform::SystemCalls::posix();
        return {
            .open =
                [this, real](const char* path, int flags, mode_t mode) {
                    const Call call = (flags & O_DIRECTORY) ? Call::open_folder
                                      : (flags & O_CREAT)   ? Call::create_file
                                                            : Call::open_file;
                    if (fails(call)) return -1;
                    const int descriptor = real.open(path, flags, mode);
                    if (call == Call::open_folder && descriptor >= 0) folders_.insert(descriptor);
                    return finish(call, descriptor);
                },
            .read = [this, real](int descriptor, void* buffer, std::size_t size) -> ssize_t {
                if (fails(Call::read)) return -1;
                return finish(Call::read, real.read(descriptor, buffer, size));
            },
            .write = [this, real](int descriptor, const void* buffer, std::size_t size) -> ssize_t {
                if (fails(Call::write)) return -1;
                if (most_bytes_per_write > 0 && size > most_bytes_per_write) size = most_bytes_per_write;
                return finish(Call::write, real.write(descriptor, buffer, size));
            },
            .fstat =
                [this, real](int descriptor, struct stat* info) {
                    if (fails(Call::fstat)) return -1;
                    return finish(Call::fstat, real.fstat(descriptor, info));
                },
            .fsync =
                [this, real](int descriptor) {
                    const Call call = folders_.count(descriptor) ? Call::fsync_folder : Call::fsync_file;
                    if (fails(call)) return -1;
                    return finish(call, real.fsync(descriptor));
                },
            .close =
                [this, real](int descriptor) {
                    folders_.erase(descriptor);
                    if (fails(Call::close)) {
                        real.close(descriptor);
                        return -1;
                    }
                    return finish(Call::close, real.close(descriptor));
                },
            .rename =
                [this, real](const char* from, const char* to) {
                    if (fails(Call::rename)) return -1;
                    return finish(Call::rename, real.rename(from, to));
                },
            .unlink = real.unlink,
        };
    }

private:
    bool fails(Call call) {
        if (call != failing || failures_left == 0) return false;
        if (failures_left > 0) --failures_left;
        errno = error_number;
        return true;
    }
    template <class Result>
    Result finish(Call call, Result result) {
        const int saved = errno;
        if (after_call) after_call(call);
        errno = saved;
        return result;
    }

    std::set<int> folders_;
};

}  // namespace test_support
