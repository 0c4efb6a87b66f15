#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The social platform's SDK as the game uses it: initialise once, signal that the app is active, and log
/// app events. Its app identifiers live in its own configuration. Callbacks run on the main loop.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    /// True once initialisation has completed.
    virtual bool is_initialized() const = 0;
    /// Starts initialisation. `on_initialized` runs when it completes (the SDK may still report itself not
    /// initialised then); `on_hide` runs when the SDK covers the game (false) and shows it again (true).
    virtual void init(std::function<void()> on_initialized, std::function<void(bool game_shown)> on_hide) = 0;
    /// Tells the platform the app has come to the front.
    virtual void activate_app() = 0;
    /// Logs one app event: its name, an optional value to sum, optional parameters (nullptr: none).
    virtual void log_app_event(std::string_view name, std::optional<float> value_to_sum,
                               const std::map<std::string, std::string>* parameters) = 0;
};

}  // namespace engine
