#pragma once

#include <string_view>

namespace engine {

/// The phone's app store and package list, as the game reaches them: on Android through the Java bridge
/// (view intents started from the current activity, the package manager's installed packages); elsewhere a
/// stand-in that records what it would send. Every call returns at once and reports nothing back about the
/// store.
class StoreBridge {
public:
    virtual ~StoreBridge() = default;

    /// True when the game runs inside the engine's editor on a development machine rather than on a device.
    virtual bool in_editor() const = 0;
    /// Starts an ACTION_VIEW intent on `uri` (e.g. "market://details?id=com.example.game"); only the app
    /// `app_package` may take it when that is not empty, any app that handles the link otherwise.
    virtual void start_view_intent(std::string_view uri, std::string_view app_package) = 0;
    /// True when a package of exactly this name is installed, after walking the installed packages in order.
    virtual bool has_installed_package(std::string_view package) = 0;
};

}  // namespace engine
