#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/game_analytics_sdk.h"
#include "engine/services/social_sdk.h"

namespace engine {
class Scene;
}

namespace sandbox {

/// Our stand-ins for the two analytics SDKs, for desktops, tests and scripted runs: each event becomes one
/// line of "analytics.jsonl" in the data folder (see analytics_log.h), stamped with the unscaled game time
/// of the last frame advance() saw. The social SDK's callbacks wait until advance(), which the platform
/// calls once a frame.
class AnalyticsSandbox {
public:
    /// The file's name in the data folder.
    static constexpr std::string_view file_name = "analytics.jsonl";

    /// `data_folder` gives the persistent data folder (no trailing separator) at each write.
    explicit AnalyticsSandbox(std::function<std::string()> data_folder);
    AnalyticsSandbox(const AnalyticsSandbox&) = delete;
    AnalyticsSandbox& operator=(const AnalyticsSandbox&) = delete;

    /// The social platform's SDK.
    engine::SocialSdk& social() { return social_; }
    /// The game-analytics SDK.
    engine::GameAnalyticsSdk& progression() { return progression_; }

    /// Takes the scene's unscaled time for the next events' stamps and delivers the queued callbacks.
    void advance(const engine::Scene& scene);
    /// Plays the social SDK covering the game (true) or showing it again (false): its hide callback runs at
    /// the next advance().
    void cover_game(bool covered);
    /// Where the events go now: the data folder followed by "/analytics.jsonl".
    std::string file_path() const;

private:
    class Social final : public engine::SocialSdk {
    public:
        explicit Social(AnalyticsSandbox& owner) : owner_(owner) {}
        bool is_initialized() const override { return initialized_; }
        void init(std::function<void()> on_initialized, std::function<void(bool)> on_hide) override;
        void activate_app() override;
        void log_app_event(std::string_view name, std::optional<float> value_to_sum,
                           const std::map<std::string, std::string>* parameters) override;

    private:
        friend class AnalyticsSandbox;
        AnalyticsSandbox& owner_;
        bool initialized_ = false;
        std::function<void(bool)> on_hide_;
    };
    class Progression final : public engine::GameAnalyticsSdk {
    public:
        explicit Progression(AnalyticsSandbox& owner) : owner_(owner) {}
        void initialize() override;
        void add_progression_event(engine::ProgressionStatus status, std::string_view progression,
                                   int score) override;

    private:
        AnalyticsSandbox& owner_;
    };

    void write(std::string_view service, std::string_view kind, std::string_view name,
               std::optional<double> value, std::string_view status = {},
               std::optional<int> score = std::nullopt);

    std::function<std::string()> data_folder_;
    Social social_{*this};
    Progression progression_{*this};
    double now_ = 0;
    std::vector<std::function<void()>> queued_;
};

}  // namespace sandbox
