#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

LogSink* installed_sink = nullptr;
// Lines come from the main thread and from the platform's save writer: one line at a time reaches the sink.
std::mutex sink_mutex;

const char* level_name(LogLevel level) {
    switch (level) {
        case LogLevel::debug:
            return "debug";
        case LogLevel::info:
            return "info";
        case LogLevel::warning:
            return "warning";
        case LogLevel::error:
            return "error";
    }
    return "?";
}

}  // namespace

void set_log_sink(LogSink* sink) {
    const std::lock_guard lock(sink_mutex);
    installed_sink = sink;
}

void log_line(LogLevel level, std::string_view line) {
    const std::lock_guard lock(sink_mutex);
    if (installed_sink) {
        installed_sink->write(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", level_name(level), static_cast<int>(line.size()), line.data());
}

}  // namespace engine
