#pragma once

#include <string_view>

namespace engine {

/// How much a log line matters; the platform decides where each level goes.
enum class LogLevel { debug, info, warning, error };

/// Where log lines end up. The platform installs one; without it lines go to standard error.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
};

/// Installs the sink that receives every later line; nullptr restores standard error.
/// The sink is borrowed: the caller keeps it alive while it is installed.
void set_log_sink(LogSink* sink);

/// Writes one plain text line (no trailing newline needed) to the installed sink; safe from any thread, one
/// line at a time.
void log_line(LogLevel level, std::string_view line);

inline void log_debug(std::string_view line) { log_line(LogLevel::debug, line); }
inline void log_info(std::string_view line) { log_line(LogLevel::info, line); }
inline void log_warning(std::string_view line) { log_line(LogLevel::warning, line); }
inline void log_error(std::string_view line) { log_line(LogLevel::error, line); }

}  // namespace engine
