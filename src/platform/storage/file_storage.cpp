#include "platform/storage/file_storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::ReadResult;
using engine::ReadStatus;

const char* const temporary_marker = ".tmp-";

// "STEP PATH: reason" from the errno of the call that just failed.
std::string failure(const std::string& step, const std::string& path) {
    return step + " " + path + ": " + std::strerror(errno);
}

ReadResult failed_read(const std::string& step, const std::string& path) {
    const int error_number = errno;
    return {ReadStatus::failed, {}, error_number, failure(step, path)};
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string temporary_for(const std::string& path) {
    return path + temporary_marker + std::to_string(::getpid());
}

// True for "<prefix><digits>", with the prefix "<name>.tmp-": the only names write_atomically gives its
// temporary files.
bool is_temporary_of(std::string_view candidate, std::string_view prefix) {
    if (candidate.size() <= prefix.size() || candidate.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(prefix.size()), candidate.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool anything_at(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

FileStorage::FileStorage(SystemCalls calls) : calls_(std::move(calls)) {}

bool FileStorage::exists(const std::string& path) const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

ReadResult FileStorage::read(const std::string& path, std::size_t size_limit) const {
    const int descriptor = calls_.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (descriptor < 0) {
        // A missing folder on the way means no file as surely as a missing file does.
        if (errno == ENOENT || errno == ENOTDIR) return {ReadStatus::missing, {}, 0, failure("open", path)};
        return failed_read("open", path);
    }
    ReadResult result = read_open_file(descriptor, path, size_limit);
    calls_.close(descriptor);
    return result;
}

ReadResult FileStorage::read_open_file(int descriptor, const std::string& path,
                                       std::size_t size_limit) const {
    struct stat info {};
    if (calls_.fstat(descriptor, &info) != 0) return failed_read("fstat", path);
    if (!S_ISREG(info.st_mode)) return {ReadStatus::not_regular_file, {}, 0, path + " is not a regular file"};
    const std::string too_large = path + " is larger than " + std::to_string(size_limit) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > size_limit)
        return {ReadStatus::too_large, {}, 0, too_large};

    ReadResult result{ReadStatus::ok, {}, 0, {}};
    const auto size_seen = static_cast<std::size_t>(info.st_size);
    char buffer[4096];
    while (result.contents.size() <= size_limit) {
        const ssize_t count = calls_.read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return failed_read("read", path);
        if (count == 0) return result;
        result.contents.append(buffer, static_cast<std::size_t>(count));
        // A read that came back short with all the bytes fstat saw has met the end: asking again for the
        // nothing that follows would cost a system call for every file.
        if (size_seen > 0 && static_cast<std::size_t>(count) < sizeof buffer &&
            result.contents.size() >= size_seen)
            return result;
    }
    return {ReadStatus::too_large, {}, 0, too_large};
}

// Creates the temporary file afresh. Whatever already has its name (a file a crashed run of this process id
// left, or a link someone placed there) is removed, never written through.
int FileStorage::create_temporary(const std::string& path) const {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const int descriptor = calls_.open(path.c_str(), flags, 0644);
    if (descriptor >= 0 || errno != EEXIST || calls_.unlink(path.c_str()) != 0) return descriptor;
    return calls_.open(path.c_str(), flags, 0644);
}

bool FileStorage::write_all(int descriptor, const std::string& contents) const {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t count = calls_.write(descriptor, contents.data() + written, contents.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// Writes and flushes the temporary file; on failure the descriptor is closed and `error` says why.
bool FileStorage::write_file(const std::string& path, const std::string& contents, std::string& error) const {
    const int descriptor = create_temporary(path);
    if (descriptor < 0) {
        error = failure("open", path);
        return false;
    }
    bool ok = write_all(descriptor, contents);
    if (!ok) error = failure("write", path);
    if (ok && calls_.fsync(descriptor) != 0) {
        error = failure("fsync", path);
        ok = false;
    }
    if (calls_.close(descriptor) != 0 && ok) {
        error = failure("close", path);
        ok = false;
    }
    return ok;
}

// Makes the rename itself durable. Some file systems cannot flush a folder (EINVAL); the rename is then as
// durable as they allow, which is no failure of ours.
bool FileStorage::flush_folder(const std::string& folder, std::string& error) const {
    const int descriptor = calls_.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (descriptor < 0) {
        error = failure("open folder", folder);
        return false;
    }
    const bool ok = calls_.fsync(descriptor) == 0 || errno == EINVAL;
    if (!ok) error = failure("fsync folder", folder);
    calls_.close(descriptor);
    return ok;
}

bool FileStorage::write_atomically(const std::string& path, const std::string& contents, std::string& error) {
    const std::string temporary = temporary_for(path);
    if (!write_file(temporary, contents, error)) {
        calls_.unlink(temporary.c_str());
        return false;
    }
    if (calls_.rename(temporary.c_str(), path.c_str()) != 0) {
        error = failure("rename " + temporary + " to", path);
        calls_.unlink(temporary.c_str());
        return false;
    }
    // The new file is in place and is what every later read sees: the write has succeeded. Writing it again
    // would not make the rename any more durable, so an unflushed folder is only worth a warning.
    std::string flush_error;
    if (!flush_folder(folder_of(path), flush_error)) {
        engine::log_warning("storage: " + path + " is written, but may not survive a power loss (" +
                            flush_error + ")");
    }
    return true;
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
    fs::create_directories(path, code);
    if (code) {
        error = "make folder " + path + ": " + code.message();
        return false;
    }
    if (!fs::is_directory(path, code)) {
        error = "make folder " + path + ": not a folder";
        return false;
    }
    return true;
}

void FileStorage::remove_temporaries(const std::string& path) {
    const std::string prefix = name_of(path) + temporary_marker;
    const std::string folder = folder_of(path);
    // Read with the system's own calls: every start looks, and almost always finds nothing to remove.
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) {
        if (!is_temporary_of(entry->d_name, prefix)) continue;
        const fs::path temporary = fs::path(folder) / entry->d_name;
        std::error_code removal;
        if (fs::remove(temporary, removal)) {
            engine::log_info("storage: removed " + temporary.string() + ", left by a write cut short");
        }
    }
    ::closedir(listing);
}

}  // namespace platform
