#include "platform/storage/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// Closes the descriptor on every way out of the read.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return descriptor_; }

private:
    int descriptor_;
};

std::string system_reason(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

}  // namespace

std::optional<std::string> read_regular_file(const std::string& path, std::size_t max_bytes,
                                             std::string& error) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come. The checks that follow use
    // the opened descriptor, so the path cannot be swapped for something else between check and read.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        error = system_reason("cannot open");
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        error = system_reason("cannot inspect");
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    const std::string too_large = "larger than " + std::to_string(max_bytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
        error = too_large;
        return std::nullopt;
    }
    // The file may still grow while it is read, so the limit holds for the bytes read as well: one byte
    // past it is enough to tell.
    std::string contents;
    contents.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[4096];
    while (contents.size() <= max_bytes) {
        const ssize_t count = ::read(file.get(), chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = system_reason("cannot read");
            return std::nullopt;
        }
        if (count == 0) return contents;
        contents.append(chunk, static_cast<std::size_t>(count));
    }
    error = too_large;
    return std::nullopt;
}

}  // namespace platform
