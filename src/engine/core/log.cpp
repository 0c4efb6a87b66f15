#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

LogSink* installed_sink = nullptr;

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

void set_log_sink(LogSink* sink) { installed_sink = sink; }

void log_line(LogLevel level, std::string_view line) {
    if (installed_sink) {
        installed_sink->write(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", level_name(level), static_cast<int>(line.size()), line.data());
}

}  // namespace engine
