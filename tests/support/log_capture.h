#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace test_support {

/// Keeps every log line, with its level, while it lives (it installs itself as the log sink).
class LogCapture final : public engine::LogSink {
public:
    LogCapture() { engine::set_log_sink(this); }
    ~LogCapture() override { engine::set_log_sink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(engine::LogLevel level, std::string_view line) override { lines.emplace_back(level, line); }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

}  // namespace test_support
