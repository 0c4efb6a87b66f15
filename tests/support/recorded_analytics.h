#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/services/analytics.h"

namespace test_support {

/// Keeps every analytics event, in the order sent, as one line ("app level3Win 3", "complete level03 3")
/// while it lives (it installs itself as the analytics service).
class RecordedAnalytics final : public skyraid::Game_analytics {
public:
    RecordedAnalytics() { skyraid::set_game_analytics(this); }
    ~RecordedAnalytics() override { skyraid::set_game_analytics(nullptr); }
    RecordedAnalytics(const RecordedAnalytics&) = delete;
    RecordedAnalytics& operator=(const RecordedAnalytics&) = delete;

    void progression_start(std::string_view name, int score) override { add("start", name, score); }
    void progression_complete(std::string_view name, int score) override { add("complete", name, score); }
    void progression_fail(std::string_view name, int score) override { add("fail", name, score); }
    void app_event(std::string_view name, float value) override { add("app", name, static_cast<int>(value)); }

    std::vector<std::string> events;

private:
    void add(std::string_view kind, std::string_view name, int value) {
        events.push_back(std::string(kind) + " " + std::string(name) + " " + std::to_string(value));
    }
};

}  // namespace test_support
