#pragma once

#include <string_view>

#include "engine/core/log.h"

namespace web {

/// Sends the engine's log lines to the browser's console by level: errors to console.error, warnings to
/// console.warn, the rest to console.log. The page's standard error would show every line as an error.
class ConsoleLog final : public engine::LogSink {
public:
    /// Writes `line` with its level's name in front, as the desktop's standard error shows it.
    void write(engine::LogLevel level, std::string_view line) override;
};

}  // namespace web
