#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/store_bridge.h"

namespace sandbox {

/// The store bridge of platforms without an Android store: it logs each intent it would start ("store: open
/// <uri>") and each package question ("store: installed <package> <yes|no>"), remembers the intents, and
/// hands each link to a link opener when it has one (a window run opens it in the system's handler).
class RecordingStore final : public engine::StoreBridge {
public:
    /// One view intent as it would have been sent.
    struct Intent {
        std::string uri;
        /// The only app allowed to take it; empty: any app.
        std::string app_package;
    };

    /// `open_link` receives every intent's link; an empty function opens nothing.
    explicit RecordingStore(std::function<void(std::string_view)> open_link = {});

    /// False unless set_in_editor(true) said otherwise.
    bool in_editor() const override { return in_editor_; }
    /// Logs and remembers the intent, then hands the link to the link opener.
    void start_view_intent(std::string_view uri, std::string_view app_package) override;
    /// Walks installed() in order and logs the answer.
    bool has_installed_package(std::string_view package) override;

    /// Makes the bridge answer as the engine's editor on a development machine does.
    void set_in_editor(bool in_editor) { in_editor_ = in_editor; }
    /// The packages this device pretends to have installed, in the package manager's order; none at first.
    std::vector<std::string>& installed() { return installed_; }
    /// Every intent started so far, oldest first.
    const std::vector<Intent>& intents() const { return intents_; }

private:
    std::function<void(std::string_view)> open_link_;
    std::vector<std::string> installed_;
    std::vector<Intent> intents_;
    bool in_editor_ = false;
};

}  // namespace sandbox
