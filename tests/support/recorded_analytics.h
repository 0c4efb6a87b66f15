/*
 * Implements two SDK interfaces by counting calls and storing their arguments in public fields,
 * which a test reads back directly. Nothing is forwarded and no callback fires by itself, so a
 * test moves initialisation along by hand.
 */
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/services/game_analytics_sdk.h"
#include "engine/services/social_sdk.h"

namespace test_support {

/// A game-analytics SDK that keeps what it is told.
class Recorded_progressions final : public engine::GameAnalyticsSdk {
public:
    void initialize() override { ++initializations; }
    void add_progression_event(engine::ProgressionStatus status, std::string_view progression,
                               int score) override {
        // The name is copied into a string because a string_view may not outlive the call.
        events.emplace_back(status, std::string(progression), score);
    }

    int initializations = 0;
    std::vector<std::tuple<engine::ProgressionStatus, std::string, int>> events;
};

/// A social SDK that keeps its calls; the test decides when initialisation completes and how.
class Recorded_social final : public engine::SocialSdk {
public:
    bool is_initialized() const override { return initialized; }
    // Leaves `initialized` alone: the test sets it and invokes the stored callback itself. A
    // second call replaces both callbacks.
    void init(std::function<void()> on_initialized, std::function<void(bool)> on_hide) override {
        ++inits;
        initialized_callback = std::move(on_initialized);
        hide_callback = std::move(on_hide);
    }
    void activate_app() override { ++activations; }
    void log_app_event(std::string_view name, std::optional<float> value_to_sum,
                       const std::map<std::string, std::string>* parameters) override {
        events.emplace_back(std::string(name), value_to_sum);
        // Only the presence of a map is counted, not its contents; an empty map counts, a null
        // pointer does not.
        if (parameters) ++events_with_parameters;
    }

    bool initialized = false;
    int inits = 0;
    int activations = 0;
    int events_with_parameters = 0;
    std::function<void()> initialized_callback;
    std::function<void(bool)> hide_callback;
    std::vector<std::pair<std::string, std::optional<float>>> events;
};

}  // namespace test_support
