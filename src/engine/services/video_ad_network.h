#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

/// How a shown video ended.
enum class ShowResult { failed, skipped, finished };

/// The second ad network's callbacks. Every one is optional; all run on the main loop.
struct VideoAdListener {
    /// A placement has a video ready to show.
    std::function<void(std::string_view placement)> ready;
    std::function<void(std::string_view placement)> started;
    std::function<void(std::string_view message)> error;
    /// Once for each placement shown.
    std::function<void(std::string_view placement, ShowResult result)> finished;
};

/// The second ad network: placements of videos, each loading by itself once the network is initialised and
/// again after each show. Main loop only.
class VideoAdNetwork {
public:
    /// Identifies one listener, for remove_listener().
    using ListenerId = std::uint64_t;

    virtual ~VideoAdNetwork() = default;
    /// Adds a listener; callbacks go to every listener, in the order they were added.
    virtual ListenerId add_listener(VideoAdListener listener) = 0;
    /// Removes a listener; unknown ones are ignored.
    virtual void remove_listener(ListenerId listener) = 0;
    /// Starts the network for the game `game_id`; its placements begin to load. Again later: nothing new.
    virtual void initialize(std::string_view game_id) = 0;
    /// The placement the network shows when none is named (the game's interstitial fallback).
    virtual std::string_view default_placement() const = 0;
    /// The placement has a video ready.
    virtual bool is_ready(std::string_view placement) const = 0;
    /// Shows the placement's video (started follows, then finished); an error callback when not ready.
    virtual void show(std::string_view placement) = 0;
};

}  // namespace engine
