#include "platform/storage/file_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// "STEP PATH: reason" from the errno of the call that just failed.
std::string failure(const std::string& step, const std::string& path) {
    return step + " " + path + ": " + std::strerror(errno);
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool write_all(int descriptor, const std::string& contents) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t count = ::write(descriptor, contents.data() + written, contents.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// Writes and flushes the temporary file; on failure the descriptor is closed and `error` says why.
bool write_file(const std::string& path, const std::string& contents, std::string& error) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = failure("open", path);
        return false;
    }
    bool ok = write_all(descriptor, contents);
    if (!ok) error = failure("write", path);
    if (ok && ::fsync(descriptor) != 0) {
        error = failure("fsync", path);
        ok = false;
    }
    if (::close(descriptor) != 0 && ok) {
        error = failure("close", path);
        ok = false;
    }
    return ok;
}

// Makes the rename itself durable. Some file systems cannot flush a folder (EINVAL); the rename is then as
// durable as they allow, which is no failure of ours.
bool flush_folder(const std::string& folder, std::string& error) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        error = failure("open folder", folder);
        return false;
    }
    const bool ok = ::fsync(descriptor) == 0 || errno == EINVAL;
    if (!ok) error = failure("fsync folder", folder);
    ::close(descriptor);
    return ok;
}

bool anything_at(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

bool FileStorage::exists(const std::string& path) const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> FileStorage::read(const std::string& path, std::string& error) const {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = failure("open", path);
        return std::nullopt;
    }
    std::string contents;
    char buffer[4096];
    while (true) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = failure("read", path);
            ::close(descriptor);
            return std::nullopt;
        }
        if (count == 0) break;
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return contents;
}

bool FileStorage::write_atomically(const std::string& path, const std::string& contents, std::string& error) {
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    if (!write_file(temporary, contents, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = failure("rename " + temporary + " to", path);
        ::unlink(temporary.c_str());
        return false;
    }
    // The new file is in place; a failure here only means it may not survive a power loss yet, and the
    // caller's retry writes it again.
    return flush_folder(folder_of(path), error);
}

bool FileStorage::move_aside(const std::string& from, const std::string& to, std::string& error) {
#ifdef RENAME_NOREPLACE
    // The kernel refuses an existing target in the same step as the rename, where the file system supports
    // it.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) {
        error = failure("rename " + from + " to", to);
        return false;
    }
#endif
    // Check, then rename: another writer could slip in between, but only this game writes in its data folder,
    // and from its one main thread.
    if (anything_at(to)) {
        error = "rename " + from + " to " + to + ": the target exists";
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = failure("rename " + from + " to", to);
        return false;
    }
    return true;
}

bool FileStorage::make_folder(const std::string& path, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(path, code);
    if (code) {
        error = "make folder " + path + ": " + code.message();
        return false;
    }
    if (!std::filesystem::is_directory(path, code)) {
        error = "make folder " + path + ": not a folder";
        return false;
    }
    return true;
}

}  // namespace platform
