#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sandbox/analytics_log.h"

namespace test_support {

/// The events the sandbox analytics SDKs wrote to analytics.jsonl in `folder`, in order, each as one short
/// line: "level3Win 3" for an app event, "Complete level03 3" for a progression.
inline std::vector<std::string> analytics_events(const std::filesystem::path& folder) {
    std::ifstream file(folder / "analytics.jsonl", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    for (const sandbox::AnalyticsEvent& event : sandbox::read_analytics_log(text)) {
        if (event.kind == "progression") {
            lines.push_back(event.status + " " + event.name + " " + std::to_string(event.score.value_or(0)));
        } else {
            lines.push_back(event.name + " " + std::to_string(static_cast<int>(event.value.value_or(0))));
        }
    }
    return lines;
}

}  // namespace test_support
