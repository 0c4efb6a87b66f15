#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

/// Reads the whole of a regular file of at most `max_bytes` bytes. Anything else (a folder, a FIFO, a device
/// such as /dev/zero, a longer file) is refused without blocking or reading past the limit: nullopt, with
/// `error` saying why in words that follow the path ("not a regular file").
std::optional<std::string> read_regular_file(const std::string& path, std::size_t max_bytes,
                                             std::string& error);

}  // namespace platform
